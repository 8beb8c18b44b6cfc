// gridlark_event_art <assets art folder>: draws the live events' pictures. The win-streak tower's cap,
// storey, base and shelf and its bronze, silver and gold gifts (lid and box) go to winstreak/; the
// roadmap event's 26 backgrounds (JPEG) and 26 medals (PNG), named "NN_theme" as the content host
// serves them, a placeholder medal and the chest looks go to roadmap/. Flat vector shapes only, so the
// same run always writes the same files.
#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ArtCanvas.h"

namespace {

using art::Rgb;
namespace fs = std::filesystem;

// A shape in pixels with the rectangle it lies in.
struct Shape {
    // Takes a point in pixels of the canvas, not fractions of it; Fill does the conversion.
    std::function<bool(float, float)> inside;
    // Edges in pixels that must enclose the whole shape, because Fill derives the rectangle it
    // hands on from them. They may lie outside the canvas, as the hills' do.
    float left, top, right, bottom;
};

// Pulls the point to the nearest spot of the inner rectangle, inset by p_r, and accepts it within
// p_r of that spot. For the box 8, 0, 248, 200 with radius 22, the point (10, 2) is pulled to (30,
// 22); its squared distance 800 exceeds 484, so the corner is cut. A radius of 0 gives a plain
// rectangle. Keep p_r at or below half the shorter side, or the inner rectangle turns inside out
// and the shape becomes lopsided.
Shape RoundedBox(float p_left, float p_top, float p_right, float p_bottom, float p_r) {
    return {[=](float x, float y) {
                if (x < p_left || x > p_right || y < p_top || y > p_bottom) return false;
                const float cx = std::min(std::max(x, p_left + p_r), p_right - p_r);
                const float cy = std::min(std::max(y, p_top + p_r), p_bottom - p_r);
                return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= p_r * p_r;
            },
            p_left, p_top, p_right, p_bottom};
}

Shape Circle(float p_x, float p_y, float p_r) {
    return {[=](float x, float y) { return (x - p_x) * (x - p_x) + (y - p_y) * (y - p_y) <= p_r * p_r; },
            p_x - p_r, p_y - p_r, p_x + p_r, p_y + p_r};
}

// Accepts a point that lies on the same side of the three edges. The corners may run in either
// direction, since all signs positive and all negative both pass, and a point on an edge gives 0
// and counts as inside. In the triangle (70, 0), (128, 0), (100, 140), the point (100, 50) gives
// 2900, 2520 and 2700 and is inside; (60, 50) gives 2900, 8120 and -2900 and is outside.
Shape Triangle(float p_ax, float p_ay, float p_bx, float p_by, float p_cx, float p_cy) {
    return {[=](float x, float y) {
                // The cross product of the edge and the point; its sign tells on which side of the
                // edge the point lies.
                auto side = [&](float x1, float y1, float x2, float y2) {
                    return (x - x2) * (y1 - y2) - (x1 - x2) * (y - y2);
                };
                const float d1 = side(p_ax, p_ay, p_bx, p_by);
                const float d2 = side(p_bx, p_by, p_cx, p_cy);
                const float d3 = side(p_cx, p_cy, p_ax, p_ay);
                return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
            },
            std::min({p_ax, p_bx, p_cx}), std::min({p_ay, p_by, p_cy}), std::max({p_ax, p_bx, p_cx}),
            std::max({p_ay, p_by, p_cy})};
}

// A five-pointed star of outer radius p_r.
Shape Star(float p_x, float p_y, float p_r) {
    return {[=](float x, float y) {
                const float dx = x - p_x;
                const float dy = y - p_y;
                const float radius = std::sqrt(dx * dx + dy * dy);
                // The outline never reaches past p_r, so this changes no result and spares the
                // trigonometry for the corners of the bounding square.
                if (radius > p_r) return false;
                // The quarter turn puts angle 0 straight up, as y grows downwards, so one point of
                // the star stands upright.
                const float angle = std::atan2(dy, dx) + static_cast<float>(M_PI) / 2;
                const float sector = static_cast<float>(2 * M_PI / 5);
                // fmod keeps the sign of its first argument, and the angle can be as low as minus
                // a quarter turn. Ten whole sectors make it positive without moving the place
                // within the sector.
                float t = std::fmod(angle + 10 * sector, sector) / sector;  // 0..1 within a point
                t = std::abs(t - 0.5f) * 2;  // 0 at the tip's middle... 1 at the dents
                // The outline runs from 0.4 of p_r where t is 0, midway between two points, to the
                // full p_r where t is 1, at a tip. For the medal's star of radius 52 that is 20.8
                // to 52.
                const float edge = p_r * (1 - 0.6f * (1 - t));
                return radius <= (t > 0.5f ? edge : p_r * (0.4f + 0.6f * t));
            },
            p_x - p_r, p_y - p_r, p_x + p_r, p_y + p_r};
}

// Blends each channel on its own: p_t of 0 gives p_a, 1 gives p_b. Keep p_t within 0 to 1, as a
// result outside a byte's range would not survive the cast.
Rgb Mix(Rgb p_a, Rgb p_b, float p_t) {
    auto channel = [p_t](uint8_t a, uint8_t b) {
        // Rounds before narrowing, as the cast alone would cut the fraction off: 189 darkened by a
        // quarter is 141.75 and becomes 142.
        return static_cast<uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * p_t));
    };
    return {channel(p_a.r, p_b.r), channel(p_a.g, p_b.g), channel(p_a.b, p_b.b)};
}

// Paints over what is there, so callers draw from back to front.
void Fill(SDL_Surface* p_canvas, const Shape& p_shape, Rgb p_color, uint8_t p_alpha = 255) {
    const auto w = static_cast<float>(p_canvas->w);
    const auto h = static_cast<float>(p_canvas->h);
    // The two spare pixels make up for rounding the left and top edges down. A shape from 10.5 to
    // 20.2 starts at 10 and is 10 wide after rounding up, which would end before column 20; with
    // 12 it is covered.
    const SDL_Rect bounds{static_cast<int>(std::floor(p_shape.left)),
                          static_cast<int>(std::floor(p_shape.top)),
                          static_cast<int>(std::ceil(p_shape.right - p_shape.left)) + 2,
                          static_cast<int>(std::ceil(p_shape.bottom - p_shape.top)) + 2};
    // The test is called with fractions of the canvas, which are scaled back to the pixels the
    // shapes are written in.
    art::FillShapeIn(
        p_canvas, bounds, [&](float u, float v) { return p_shape.inside(u * w, v * h); }, p_color, p_alpha);
}

bool Write(SDL_Surface* p_canvas, const fs::path& p_path) {
    if (art::Save(p_canvas, p_path)) return true;
    std::fprintf(stderr, "cannot write %s: %s\n", p_path.string().c_str(), IMG_GetError());
    return false;
}

// Suits pictures that are opaque throughout, since JPEG stores no alpha.
bool WriteJpeg(SDL_Surface* p_canvas, const fs::path& p_path) {
    // IMG_SaveJPG does not create folders, so the target's must exist first.
    fs::create_directories(p_path.parent_path());
    if (IMG_SaveJPG(p_canvas, p_path.string().c_str(), 88) == 0) return true;
    std::fprintf(stderr, "cannot write %s: %s\n", p_path.string().c_str(), IMG_GetError());
    return false;
}

// The name becomes part of the file names. The shade shows as the lower edge of box and lid and as
// the holes of the bow.
struct GiftLook {
    const char* name;
    Rgb body;
    Rgb shade;
    Rgb ribbon;
};
constexpr GiftLook kGifts[] = {{"bronze", {0xCD, 0x7F, 0x32}, {0xA6, 0x5E, 0x1E}, {0x6D, 0x35, 0x12}},
                               {"silver", {0xB8, 0xC4, 0xCF}, {0x8E, 0x9C, 0xA8}, {0x3F, 0x51, 0xB5}},
                               {"gold", {0xF9, 0xB7, 0x03}, {0xD9, 0x8E, 0x00}, {0xE5, 0x39, 0x35}}};

// A failed write is remembered in ok and the remaining pictures are still drawn, so one run
// reports each failure.
bool DrawWinStreak(const fs::path& p_folder) {
    bool ok = true;
    for (const GiftLook& gift : kGifts) {
        art::Surface box = art::Canvas(256, 200);
        Fill(box.get(), RoundedBox(8, 0, 248, 200, 22), gift.shade);
        // Ends 14 pixels above the shade, which stays visible below as the box's thickness.
        Fill(box.get(), RoundedBox(8, 0, 248, 186, 22), gift.body);
        Fill(box.get(), RoundedBox(108, 0, 148, 200, 4), gift.ribbon);
        ok &= Write(box.get(), p_folder / fmt::format("gift_{}_box.png", gift.name));
        // The lid is 280 wide and the box's body 240, so centred on it the lid overhangs by 20 on
        // each side.
        art::Surface top = art::Canvas(280, 120);
        // The bow's loops reach down to y 64 and the lid starts at 50, so they are drawn first and
        // the lid hides their lower ends.
        Fill(top.get(), Circle(112, 34, 30), gift.ribbon);
        Fill(top.get(), Circle(168, 34, 30), gift.ribbon);
        Fill(top.get(), Circle(112, 34, 13), gift.shade);
        Fill(top.get(), Circle(168, 34, 13), gift.shade);
        Fill(top.get(), RoundedBox(0, 50, 280, 120, 18), gift.shade);
        Fill(top.get(), RoundedBox(0, 50, 280, 110, 18), gift.body);
        Fill(top.get(), RoundedBox(118, 50, 162, 120, 4), gift.ribbon);
        ok &= Write(top.get(), p_folder / fmt::format("gift_{}_top.png", gift.name));
    }
    const Rgb stone{0x8F, 0xA3, 0xBF};
    const Rgb stoneDark{0x6E, 0x82, 0x9F};
    const Rgb window{0x3B, 0x4A, 0x66};
    const Rgb roof{0xE2, 0x6D, 0x5A};
    art::Surface cell = art::Canvas(760, 285);
    Fill(cell.get(), RoundedBox(0, 0, 760, 285, 0), stoneDark);
    // Leaves a dark border of 10 at the left, right and bottom but none at the top, so stacked
    // storeys are parted by a single line.
    Fill(cell.get(), RoundedBox(10, 0, 750, 275, 0), stone);
    for (float x : {60.0f, 640.0f}) {
        Fill(cell.get(), RoundedBox(x, 90, x + 60, 230, 4), window);
        // The radius is half the window's width and the centre lies on its top edge, which makes a
        // round arch.
        Fill(cell.get(), Circle(x + 30, 90, 30), window);
    }
    ok &= Write(cell.get(), p_folder / "tower_cell.png");
    art::Surface cap = art::Canvas(820, 285);
    Fill(cap.get(), Triangle(410, 60, 0, 250, 820, 250), roof);
    // Drawn after the roof to cover its lower edge at y 250.
    Fill(cap.get(), RoundedBox(30, 240, 790, 285, 8), stoneDark);
    // The flagpole reaches 10 pixels below the roof's peak at y 60, so no gap shows between them.
    Fill(cap.get(), RoundedBox(404, 0, 416, 70, 3), window);
    Fill(cap.get(), Triangle(416, 2, 416, 42, 480, 22), {0xF9, 0xB7, 0x03});
    Fill(cap.get(), Circle(410, 175, 40), window);
    ok &= Write(cap.get(), p_folder / "tower_cap.png");
    art::Surface base = art::Canvas(900, 150);
    Fill(base.get(), RoundedBox(0, 0, 900, 150, 24), stoneDark);
    Fill(base.get(), RoundedBox(350, 10, 550, 150, 12), window);
    // As wide as the doorway, 350 to 550, to arch its top. The circle rises above the canvas, and
    // the ledge drawn next covers the part down to y 20.
    Fill(base.get(), Circle(450, 60, 100), window);
    Fill(base.get(), RoundedBox(0, 0, 900, 20, 10), stone);
    ok &= Write(base.get(), p_folder / "tower_base.png");
    art::Surface shelf = art::Canvas(380, 36);
    Fill(shelf.get(), RoundedBox(0, 0, 380, 36, 10), {0x8D, 0x5B, 0x3A});
    Fill(shelf.get(), RoundedBox(0, 0, 380, 14, 7), {0xB0, 0x7A, 0x52});
    ok &= Write(shelf.get(), p_folder / "tower_shelf.png");
    return ok;
}

// The medal reuses these colours: sky for its ribbon, ground for its star and accent for half of
// its metal.
struct Theme {
    const char* name;
    Rgb sky;
    Rgb ground;
    Rgb accent;
};
// The year's 26 two-week themes, in calendar order.
constexpr Theme kThemes[] = {
    {"new_year", {0x1A, 0x23, 0x7E}, {0x30, 0x3F, 0x9F}, {0xFF, 0xD5, 0x4F}},
    {"winter", {0x90, 0xCA, 0xF9}, {0xE3, 0xF2, 0xFD}, {0x42, 0xA5, 0xF5}},
    {"snowflake", {0x4F, 0xC3, 0xF7}, {0xE1, 0xF5, 0xFE}, {0xFF, 0xFF, 0xFF}},
    {"valentine", {0xF8, 0xBB, 0xD0}, {0xEC, 0x40, 0x7A}, {0xD8, 0x1B, 0x60}},
    {"ramadan", {0x28, 0x35, 0x93}, {0x00, 0x69, 0x5C}, {0xFF, 0xCA, 0x28}},
    {"st_patricks", {0xA5, 0xD6, 0xA7}, {0x2E, 0x7D, 0x32}, {0xFF, 0xB3, 0x00}},
    {"easter", {0xE1, 0xBE, 0xE7}, {0x9C, 0xCC, 0x65}, {0xFF, 0xF1, 0x76}},
    {"spring", {0xB3, 0xE5, 0xFC}, {0x8B, 0xC3, 0x4A}, {0xF4, 0x8F, 0xB1}},
    {"earth_day", {0x81, 0xD4, 0xFA}, {0x43, 0xA0, 0x47}, {0x1E, 0x88, 0xE5}},
    {"mothers_day", {0xFC, 0xE4, 0xEC}, {0xF0, 0x62, 0x92}, {0xAB, 0x47, 0xBC}},
    {"flowers", {0xFF, 0xF9, 0xC4}, {0x7C, 0xB3, 0x42}, {0xFF, 0x70, 0x43}},
    {"summer", {0x4F, 0xC3, 0xF7}, {0xFF, 0xE0, 0x82}, {0xFF, 0xA0, 0x00}},
    {"fathers_day", {0x90, 0xA4, 0xAE}, {0x37, 0x47, 0x4F}, {0x29, 0x79, 0xFF}},
    {"blossom", {0xFC, 0xE4, 0xEC}, {0xA1, 0x88, 0x7F}, {0xF4, 0x8F, 0xB1}},
    {"summer_vibes", {0x26, 0xC6, 0xDA}, {0xFF, 0xD5, 0x4F}, {0xFF, 0x57, 0x22}},
    {"wanderlust", {0x80, 0xDE, 0xEA}, {0x8D, 0x6E, 0x63}, {0x00, 0x96, 0x88}},
    {"sunset", {0xFF, 0x8A, 0x65}, {0x5D, 0x40, 0x37}, {0xFF, 0xD5, 0x4F}},
    {"beach_party", {0x29, 0xB6, 0xF6}, {0xFF, 0xE0, 0xB2}, {0xEC, 0x40, 0x7A}},
    {"autumn", {0xFF, 0xCC, 0x80}, {0xBF, 0x36, 0x0C}, {0xFF, 0x8F, 0x00}},
    {"oktoberfest", {0x64, 0xB5, 0xF6}, {0x79, 0x55, 0x48}, {0xFF, 0xC1, 0x07}},
    {"harvest", {0xFF, 0xE0, 0x82}, {0x8D, 0x6E, 0x63}, {0xF5, 0x7C, 0x00}},
    {"halloween", {0x31, 0x1B, 0x92}, {0x21, 0x21, 0x21}, {0xFF, 0x6D, 0x00}},
    {"pumpkin", {0xFF, 0xB7, 0x4D}, {0x55, 0x8B, 0x2F}, {0xE6, 0x51, 0x00}},
    {"thanksgiving", {0xFF, 0xCC, 0xBC}, {0x6D, 0x4C, 0x41}, {0xD8, 0x43, 0x15}},
    {"hanukkah", {0x15, 0x65, 0xC0}, {0x0D, 0x47, 0xA1}, {0xE3, 0xF2, 0xFD}},
    {"christmas", {0x1B, 0x5E, 0x20}, {0xEC, 0xEF, 0xF1}, {0xC6, 0x28, 0x28}},
};

// A landscape: the sky fading down, a sun or moon in the theme's accent, two rows of hills.
art::Surface Background(const Theme& p_theme, int p_index) {
    constexpr int kW = 1080;
    constexpr int kH = 600;
    art::Surface canvas = art::Canvas(kW, kH);
    // Each band is 2.5 percent whiter than the one above, from the plain sky colour to 57.5
    // percent white at the bottom.
    for (int band = 0; band < 24; ++band) {
        const Rgb color = Mix(p_theme.sky, {0xFF, 0xFF, 0xFF}, 0.025f * static_cast<float>(band));
        // Multiplies before dividing to keep the band's start exact. The extra row overlaps the
        // next band, which paints over it, and guards against gaps if the height stops being a
        // multiple of 24; SDL clips it on the last band.
        const SDL_Rect rows{0, band * kH / 24, kW, kH / 24 + 1};
        SDL_FillRect(canvas.get(), &rows, SDL_MapRGBA(canvas->format, color.r, color.g, color.b, 255));
    }
    // Spreads the sun by the theme's number instead of by chance, so reruns match: number 1 gives
    // 337, 2 gives 474 and 5 wraps round to 205. The range 200 to 879 keeps the halo of radius 90
    // inside the width.
    const float sunX = 200.0f + static_cast<float>((p_index * 137) % 680);
    Fill(canvas.get(), Circle(sunX, 150, 90), p_theme.accent, 90);
    Fill(canvas.get(), Circle(sunX, 150, 64), p_theme.accent);
    // The hills are the tops of large circles centred below the picture. The two back ones peak at
    // y 340 and are tinted with sky to look farther off; the front one peaks at 450 and is drawn
    // last, in the plain ground colour.
    Fill(canvas.get(), Circle(260, 760, 420), Mix(p_theme.ground, p_theme.sky, 0.35f));
    Fill(canvas.get(), Circle(880, 800, 460), Mix(p_theme.ground, p_theme.sky, 0.2f));
    Fill(canvas.get(), Circle(540, 1150, 700), p_theme.ground);
    return canvas;
}

// A round medal on a two-tailed ribbon, the theme's star in its middle.
art::Surface Medal(Rgb p_metal, Rgb p_ribbon, Rgb p_star) {
    art::Surface canvas = art::Canvas(256);
    // The tails come first, so that the disc, which starts at y 68, covers their ends at 140.
    Fill(canvas.get(), Triangle(70, 0, 128, 0, 100, 140), p_ribbon);
    Fill(canvas.get(), Triangle(128, 0, 186, 0, 156, 140), Mix(p_ribbon, {0, 0, 0}, 0.2f));
    // The rim is 6 larger than the face and sits 4 lower, so it shows 2 pixels at the top and 10
    // at the bottom, like a shadow.
    Fill(canvas.get(), Circle(128, 160, 92), Mix(p_metal, {0, 0, 0}, 0.25f));
    Fill(canvas.get(), Circle(128, 156, 86), p_metal);
    Fill(canvas.get(), Circle(128, 156, 66), Mix(p_metal, {0xFF, 0xFF, 0xFF}, 0.25f));
    Fill(canvas.get(), Star(128, 158, 52), p_star);
    return canvas;
}

art::Surface Chest(bool p_open) {
    const Rgb wood{0x8D, 0x5B, 0x3A};
    const Rgb woodLight{0xB0, 0x7A, 0x52};
    const Rgb band{0xF9, 0xB7, 0x03};
    art::Surface canvas = art::Canvas(256);
    if (p_open) {
        Fill(canvas.get(), RoundedBox(28, 40, 228, 110, 20), Mix(wood, {0, 0, 0}, 0.3f));
        // A translucent glow from the opening; the body drawn afterwards hides its part below y
        // 120.
        Fill(canvas.get(), Circle(128, 120, 70), band, 140);
    } else {
        // Reaches 10 pixels below the body's top edge, so no gap can show between lid and body.
        Fill(canvas.get(), RoundedBox(28, 60, 228, 130, 30), woodLight);
    }
    Fill(canvas.get(), RoundedBox(28, 120, 228, 230, 14), wood);
    Fill(canvas.get(), RoundedBox(28, 120, 228, 136, 6), band);
    Fill(canvas.get(), RoundedBox(112, 112, 144, 170, 6), band);
    return canvas;
}

bool DrawRoadmap(const fs::path& p_folder) {
    bool ok = true;
    // Counts from 1 in the order of kThemes and goes into the file names, so moving a theme
    // renames its pictures and shifts its sun.
    int number = 1;
    for (const Theme& theme : kThemes) {
        // Two digits keep the names in calendar order when sorted, from "01_new_year" to
        // "26_christmas". Background and medal share the name.
        const std::string name = fmt::format("{:02}_{}", number, theme.name);
        art::Surface background = Background(theme, number);
        ok &= WriteJpeg(background.get(), p_folder / "Backgrounds" / (name + ".jpg"));
        // Mixing in half gold keeps the medals looking like a set; new_year's accent is that same
        // gold and stays unchanged.
        art::Surface medal = Medal(Mix(theme.accent, {0xFF, 0xD5, 0x4F}, 0.5f), theme.sky, theme.ground);
        ok &= Write(medal.get(), p_folder / "Medals" / (name + ".png"));
        ++number;
    }
    art::Surface placeholder = Medal({0xBD, 0xBD, 0xBD}, {0x9E, 0x9E, 0x9E}, {0xE0, 0xE0, 0xE0});
    ok &= Write(placeholder.get(), p_folder / "medal_placeholder.png");
    art::Surface closed = Chest(false);
    ok &= Write(closed.get(), p_folder / "chest_closed.png");
    art::Surface open = Chest(true);
    ok &= Write(open.get(), p_folder / "chest_open.png");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // Exit status 2 means wrong usage, 1 a failed start or write, and 0 that the pictures were
    // written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <assets art folder>\n", argv[0]);
        return 2;
    }
    const fs::path out = argv[1];
    if (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) == 0) {
        std::fprintf(stderr, "SDL_image: %s\n", IMG_GetError());
        return 1;
    }
    // The roadmap pictures are skipped when a win-streak picture could not be written.
    const bool ok = DrawWinStreak(out / "winstreak") && DrawRoadmap(out / "roadmap");
    IMG_Quit();
    return ok ? 0 : 1;
}
