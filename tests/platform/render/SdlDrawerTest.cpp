#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include "platform/render/DirtyRegions.h"
#include "platform/render/DrawList.h"
#include "platform/render/SdlDrawer.h"
#include "platform/render/ShapeMask.h"
#include "platform/render/ShapeMesh.h"

namespace gridlark::platform {
namespace {

constexpr int kSize = 320;

// A software renderer on a surface of its own, black, drawing one white command at a time.
class SdlDrawerTest : public ::testing::Test {
  protected:
    SdlDrawerTest()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888),
                  SDL_FreeSurface),
          renderer(SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer),
          drawer(renderer.get()) {}

    // A shape of `size` pixels at `origin` (top-left, pixels), drawn white at full opacity.
    void Draw(ShapeSpec shape, SDL_FPoint origin, SDL_Point size, Rect hidden = {}) {
        DrawList list;
        list.clearColor = Color::Rgba8(0, 0, 0);
        DrawCommand cmd;
        cmd.shape = shape;
        cmd.local = {0, 0, float(size.x), float(size.y)};
        cmd.toPixels = {1, 0, 0, -1, origin.x, origin.y + float(size.y)};  // local y up
        cmd.hidden = hidden;
        list.commands.push_back(cmd);
        drawer.Draw(list);
    }
    int GreyAt(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], surface->format, &r, &g, &b);
        return g;
    }

    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface;
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer;
    SdlDrawer drawer;
};

struct BoxCase {
    const char* name;
    ShapeSpec shape;
    SDL_Point size;
};

// Boxes are drawn in slices of a mask of their corners (nine, or three along a side too short for two
// corners): every pixel must be what the mask of the whole box gives.
TEST_F(SdlDrawerTest, SlicedBoxesMatchTheirWholeMask) {
    const BoxCase cases[] = {
        {"rounded card", {ShapeKind::RoundedBox, 36, 0, 0}, {260, 180}},
        {"small radius", {ShapeKind::RoundedBox, 4, 0, 0}, {120, 40}},
        {"soft shadow of a card", {ShapeKind::RoundedBox, 24, 0, 32}, {240, 200}},
        {"soft plain rectangle", {ShapeKind::Rect, 0, 0, 12}, {90, 150}},
        {"pill, sliced along its length", {ShapeKind::RoundedBox, 30, 0, 0}, {200, 60}},
        {"thin progress bar", {ShapeKind::RoundedBox, 6, 0, 0}, {279, 12}},
        {"upright pill", {ShapeKind::RoundedBox, 20, 0, 0}, {40, 230}},
        {"soft thin bar", {ShapeKind::RoundedBox, 4, 0, 10}, {150, 14}},
        {"too round to slice", {ShapeKind::RoundedBox, 30, 0, 0}, {60, 60}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SDL_Point origin{17, 23};
        Draw(c.shape, {float(origin.x), float(origin.y)}, c.size);
        SDL_Surface* mask = RasterizeShapeMask(c.shape.kind, c.size.x, c.size.y, c.shape.radius,
                                               c.shape.thickness, c.shape.softness);
        ASSERT_NE(mask, nullptr);
        int worst = 0;
        for (int y = 0; y < c.size.y; ++y) {
            for (int x = 0; x < c.size.x; ++x) {
                const Uint32 px = static_cast<const Uint32*>(mask->pixels)[y * mask->pitch / 4 + x];
                worst = std::max(worst, std::abs(GreyAt(origin.x + x, origin.y + y) - int(px >> 24)));
            }
        }
        SDL_FreeSurface(mask);
        EXPECT_LE(worst, 1) << "largest difference from the whole mask";
        EXPECT_EQ(GreyAt(origin.x - 1, origin.y + c.size.y / 2), 0) << "nothing left of the box";
        EXPECT_EQ(GreyAt(origin.x + c.size.x, origin.y + c.size.y / 2), 0) << "nothing right of the box";
    }
}

TEST_F(SdlDrawerTest, TheCoveredMiddleOfABoxIsLeftOut) {
    // The card drawn next covers local x 60..200, y 50..150 (y up) of a 260 x 200 shadow.
    Draw({ShapeKind::RoundedBox, 24, 0, 16}, {10, 10}, {260, 200}, Rect{60, 50, 140, 100});
    EXPECT_EQ(GreyAt(10 + 130, 10 + 100), 0) << "under the card";
    EXPECT_EQ(GreyAt(10 + 40, 10 + 100), 255) << "beside the card";
    EXPECT_EQ(GreyAt(10 + 130, 10 + 30), 255) << "above the card";
}

TEST_F(SdlDrawerTest, MaskCachesStaySmallAndBounded) {
    for (int card = 0; card < 50; ++card)
        Draw({ShapeKind::RoundedBox, 24, 0, 0}, {0, 0}, {100 + card * 4, 80 + card * 4});
    EXPECT_EQ(drawer.cachedMasks(), 1u) << "boxes of one radius share one mask of their corners";
    EXPECT_LT(drawer.maskPixels(), 60u * 60u);
    for (int width = 40; width < 300; ++width) Draw({ShapeKind::RoundedBox, 6, 0, 0}, {0, 0}, {width, 12});
    EXPECT_LT(drawer.maskPixels(), 60u * 60u) << "a growing bar keeps one small mask of its ends";
    for (int size = 20; size < 300; ++size) Draw({ShapeKind::Circle, 0, 0, 0}, {0, 0}, {size, size});
    EXPECT_LE(drawer.maskPixels(), SdlDrawer::kMaxMaskPixels) << "circles of many sizes";
}

// A software renderer on a surface of its own; `p_writesDirectly`: the drawer is given the surface, to
// write plain fills and opaque boxes into it itself.
struct Canvas {
    explicit Canvas(bool p_writesDirectly = false)
        : drawer(renderer.get(), true, p_writesDirectly ? surface.get() : nullptr) {}
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface{
        SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface};
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer{
        SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer};
    SdlDrawer drawer;
    int Differing(const Canvas& p_other) const {
        int differing = 0;
        for (int y = 0; y < kSize; ++y) {
            const auto* a = static_cast<const Uint32*>(surface->pixels) + y * surface->pitch / 4;
            const auto* b =
                static_cast<const Uint32*>(p_other.surface->pixels) + y * p_other.surface->pitch / 4;
            for (int x = 0; x < kSize; ++x) differing += a[x] != b[x];
        }
        return differing;
    }
};

// A picture whose every pixel differs from its neighbours, so any shift in sampling shows.
std::shared_ptr<SDL_Surface> Pattern(int w, int h) {
    std::shared_ptr<SDL_Surface> s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32),
                                   SDL_FreeSurface);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            const Uint8 px[4] = {Uint8(x * 37), Uint8(y * 53), Uint8((x + y) * 29),
                                 Uint8(128 + (x * y) % 128)};
            std::memcpy(row + 4 * x, px, 4);
        }
    }
    return s;
}

DrawCommand Item(ShapeSpec shape, Rect pixels, Color color) {
    DrawCommand cmd;
    cmd.shape = shape;
    cmd.local = {0, 0, pixels.width, pixels.height};
    cmd.toPixels = {1, 0, 0, -1, pixels.x, pixels.y + pixels.height};  // local y up
    cmd.color = color;
    return cmd;
}

// A card's soft shadow, which leaves out the part of it the card covers.
DrawCommand Shadow(ShapeSpec shape, Rect pixels, Color color, Rect hidden) {
    DrawCommand shadow = Item(shape, pixels, color);
    shadow.hidden = hidden;
    return shadow;
}

// Every kind of item the drawer has a way for: a backdrop, sliced cards with their shadows, masked
// circles, turned and partly filled meshes, stretched pictures, clipped items.
DrawList Scene(const std::shared_ptr<SDL_Surface>& picture) {
    DrawList list;
    list.commands.push_back(Item({ShapeKind::Rect}, {0, 0, kSize, kSize}, Color::Rgba8(30, 40, 60)));
    list.commands.push_back(Shadow({ShapeKind::RoundedBox, 20, 0, 16}, {14.5f, 20.25f, 150, 110},
                                   Color::Black().WithAlpha(0.4f), {20, 20, 110, 70}));
    list.commands.push_back(
        Item({ShapeKind::RoundedBox, 18}, {20.5f, 16.75f, 140, 100}, Color::Rgba8(240, 240, 250)));
    list.commands.push_back(
        Item({ShapeKind::Circle}, {190.3f, 30.6f, 51, 51}, Color::Rgba8(200, 60, 60, 200)));
    list.commands.push_back(
        Item({ShapeKind::Ring, 0, 6}, {250.2f, 20.1f, 60, 60}, Color::Rgba8(60, 200, 90)));
    DrawCommand pie = Item({ShapeKind::Circle}, {200, 120, 80, 80}, Color::Rgba8(250, 200, 40));
    pie.fillMethod = FillMethod::Radial360;
    pie.fillAmount = 0.6f;
    list.commands.push_back(pie);
    DrawCommand turned = Item({ShapeKind::RoundedBox, 8}, {0, 0, 90, 40}, Color::Rgba8(90, 120, 250, 220));
    turned.toPixels = Affine2::TRS({80, 250}, 30, {1, -1});
    list.commands.push_back(turned);
    list.commands.push_back(Item({ShapeKind::Triangle}, {150.5f, 220.5f, 40, 34}, Color::White()));
    DrawCommand text = Item({}, {30.3f, 140.7f, 47.6f, 29.1f}, Color::Rgba8(255, 255, 255, 230));
    text.surface = picture;
    list.commands.push_back(text);
    DrawCommand bar = Item({}, {100.2f, 150.4f, 64, 20}, Color::White());
    bar.surface = picture;
    bar.fillAmount = 0.7f;
    list.commands.push_back(bar);
    DrawCommand clipped = Item({ShapeKind::RoundedBox, 10}, {230, 230, 80, 80}, Color::Rgba8(250, 120, 200));
    clipped.clipped = true;
    clipped.clip = {240.5f, 240.5f, 50, 50};
    list.commands.push_back(clipped);
    // Bars too thin for their rounded ends to meet a middle: lying down and standing, see-through.
    list.commands.push_back(
        Item({ShapeKind::RoundedBox, 14}, {170.4f, 95.3f, 120, 20}, Color::Rgba8(90, 200, 250)));
    list.commands.push_back(
        Item({ShapeKind::RoundedBox, 30}, {285.6f, 60.2f, 24, 150}, Color::Rgba8(79, 107, 237, 70)));
    // Opaque white, which SDL copies plainly: a card, a dot and a thin bar.
    list.commands.push_back(Item({ShapeKind::RoundedBox, 12}, {180.3f, 250.6f, 70, 50}, Color::White()));
    list.commands.push_back(Item({ShapeKind::Circle}, {120.2f, 280.4f, 31, 31}, Color::White()));
    list.commands.push_back(Item({ShapeKind::RoundedBox, 10}, {20.4f, 300.3f, 90, 12}, Color::White()));
    // Pictures tinted as icons are, at their own size and scaled.
    for (const Rect at : {Rect{200.4f, 170.2f, 37, 23}, Rect{250.3f, 120.6f, 51.2f, 31.7f}}) {
        DrawCommand icon = Item({}, at, Color::Rgba8(60, 200, 120, 200));
        icon.surface = picture;
        list.commands.push_back(icon);
    }
    return list;
}

TEST(SdlDrawerChangesTest, RedrawingTheChangedRegionsGivesTheWholePicture) {
    const auto picture = Pattern(37, 23), other = Pattern(41, 19);
    using Change = std::function<void(std::vector<DrawCommand>&)>;
    struct Step {
        const char* name;
        Change change;
    };
    // A small black item put on top, where it cuts through what stays.
    auto Dot = [](ShapeKind p_kind, Rect p_pixels) -> Change {
        return [=](auto& c) { c.push_back(Item({p_kind}, p_pixels, Color::Black())); };
    };
    const Step steps[] = {
        {"a card's colour", [](auto& c) { c[2].color = Color::Rgba8(250, 230, 200); }},
        {"a circle moved by a fraction", [](auto& c) { c[3].toPixels.tx += 3.4f; }},
        {"the pie fills on", [](auto& c) { c[5].fillAmount = 0.85f; }},
        {"the turned box turns",
         [](auto& c) {
             c[6].toPixels = Affine2::TRS({82, 251}, 41, {1, -1});
         }},
        {"a new text", [&](auto& c) { c[8].surface = other; }},
        {"the text moves", [](auto& c) { c[8].toPixels.ty += 7.3f; }},
        {"the bar grows", [](auto& c) { c[9].fillAmount = 0.9f; }},
        {"the clip moves", [](auto& c) { c[10].clip.x -= 12.7f; }},
        {"a flash put in",
         [](auto& c) {
             c.insert(c.begin() + 4,
                      Item({ShapeKind::RoundedBox, 6}, {180, 90, 60, 40}, Color::White().WithAlpha(0.5f)));
         }},
        {"the triangle taken out", [](auto& c) { c.erase(c.begin() + 8); }},
        {"two items trade places in the order", [](auto& c) { std::swap(c[3], c[4]); }},
        {"a dot over the card's edge", Dot(ShapeKind::Circle, {60.5f, 110.2f, 9, 9})},
        {"a dot over the card's corner", Dot(ShapeKind::Circle, {17.5f, 12.2f, 8, 8})},
        {"a dot over the text", Dot(ShapeKind::Rect, {40.2f, 140.1f, 6, 6})},
        {"a dot over the bar", Dot(ShapeKind::Rect, {130.2f, 155.1f, 5, 5})},
        {"a dot over the circle", Dot(ShapeKind::Rect, {198.7f, 40.1f, 5, 5})},
        {"a dot over the turned box", Dot(ShapeKind::Rect, {100.5f, 230.5f, 5, 5})},
        {"a dot over the ring", Dot(ShapeKind::Rect, {252.5f, 45.5f, 5, 5})},
    };
    Canvas incremental, whole;
    DirtyRegions changes;
    DrawList list = Scene(picture);
    changes.Update(list, kSize, kSize);
    incremental.drawer.Draw(list, changes);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(list.commands);
        changes.Update(list, kSize, kSize);
        EXPECT_FALSE(changes.full());
        incremental.drawer.Draw(list, changes);
        whole.drawer.Draw(list);
        EXPECT_EQ(incremental.Differing(whole), 0) << "pixels that differ from the whole redraw";
        // Each step on its own.
        SDL_SetSurfaceBlendMode(whole.surface.get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(whole.surface.get(), nullptr, incremental.surface.get(), nullptr);
    }
}

// A board's cells over its card and its soft shadow, as a bomb's waves tint them: opaque boxes of many
// colours (white among them) at fractional positions, one cut by a clip, one off the surface's edge, one
// under a see-through flash and one under a see-through band, over a backdrop that is itself see-through.
DrawList Cells() {
    DrawList list;
    list.clearColor = Color::Rgba8(245, 246, 250, 128);
    DrawCommand shadow =
        Item({ShapeKind::RoundedBox, 40, 0, 30}, {0.4f, 8.7f, 310, 300}, Color::Rgba8(10, 20, 40, 70));
    shadow.hidden = {40, 40, 230, 220};
    list.commands.push_back(shadow);
    list.commands.push_back(
        Item({ShapeKind::RoundedBox, 40}, {6.5f, 6.5f, 300, 300}, Color::Rgba8(60, 70, 90, 160)));
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            const Uint8 fade = Uint8(110 + 29 * (x + y));
            DrawCommand cell =
                Item({ShapeKind::RoundedBox, 7.3f}, {12.3f + 57.4f * x, 11.6f + 57.7f * y, 54, 54},
                     (x + y) % 4 == 0 ? Color::White() : Color::Rgba8(255, fade, Uint8(fade / 2)));
            if (x == 4 && y == 1) cell.clipped = true, cell.clip = {250.5f, 80.2f, 30, 20};
            list.commands.push_back(cell);
        }
    }
    list.commands.push_back(
        Item({ShapeKind::RoundedBox, 12}, {-20.7f, 290.2f, 80, 60}, Color::Rgba8(200, 90, 40)));
    list.commands.push_back(
        Item({ShapeKind::RoundedBox, 9}, {70.1f, 70.4f, 100, 50}, Color::White().WithAlpha(0.5f)));
    list.commands.push_back(
        Item({ShapeKind::Rect}, {30.6f, 180.3f, 203, 41}, Color::Rgba8(20, 160, 220, 90)));
    list.commands.push_back(
        Item({ShapeKind::Circle}, {250.5f, 150.2f, 41, 41}, Color::White().WithAlpha(0.7f)));
    return list;
}

// A pop-up over a backdrop at a phone's full resolution: a card with a wide soft shadow, whose corners
// make a mask larger than 256 x 256 pixels, and a see-through circle of nearly the surface's size.
DrawList PopUp() {
    DrawList list;
    list.commands.push_back(Item({ShapeKind::Rect}, {0, 0, kSize, kSize}, Color::Rgba8(70, 90, 120)));
    list.commands.push_back(
        Item({ShapeKind::Circle}, {10.3f, 12.6f, 296, 296}, Color::Rgba8(200, 60, 60, 120)));
    list.commands.push_back(Shadow({ShapeKind::RoundedBox, 80, 0, 60}, {6.5f, 8.25f, 306, 300},
                                   Color::Black().WithAlpha(0.35f), {60, 60, 186, 180}));
    list.commands.push_back(
        Item({ShapeKind::RoundedBox, 60}, {40.5f, 40.5f, 240, 230}, Color::Rgba8(250, 250, 245)));
    return list;
}

// A drawer that writes plain fills and opaque boxes into the software renderer's surface itself leaves
// every pixel as SDL's own fills and blits leave it, drawing whole or by changed regions.
TEST(SdlDrawerChangesTest, WritingIntoTheSurfaceDirectlyLeavesSdlsOwnPixels) {
    const auto picture = Pattern(37, 23);
    struct Case {
        const char* name;
        DrawList list;
    };
    const Case cases[] = {{"every kind of item", Scene(picture)},
                          {"cells of a board", Cells()},
                          {"a pop-up's wide shadow", PopUp()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas direct(true), sdl;
        DrawList list = c.list;
        direct.drawer.Draw(list);
        sdl.drawer.Draw(list);
        EXPECT_EQ(direct.Differing(sdl), 0) << "pixels that differ, drawn whole";
        DirtyRegions changes;
        changes.Update(list, kSize, kSize);
        for (int frame = 1; frame <= 3; ++frame) {
            for (size_t i = 1; i < list.commands.size(); i += 3)
                list.commands[i].color = Color::Rgba8(255, Uint8(200 - 40 * frame), Uint8(60 * frame));
            changes.Update(list, kSize, kSize);
            direct.drawer.Draw(list, changes);
            sdl.drawer.Draw(list, changes);
            EXPECT_EQ(direct.Differing(sdl), 0) << "pixels that differ after redrawing frame " << frame;
        }
    }
}

// The largest difference of one colour channel between two pictures.
int LargestDifference(const SDL_Surface* p_a, const SDL_Surface* p_b) {
    int largest = 0;
    for (int y = 0; y < kSize; ++y) {
        const auto* a = static_cast<const Uint8*>(p_a->pixels) + y * p_a->pitch;
        const auto* b = static_cast<const Uint8*>(p_b->pixels) + y * p_b->pitch;
        for (int x = 0; x < 4 * kSize; ++x) largest = std::max(largest, std::abs(int(a[x]) - int(b[x])));
    }
    return largest;
}

// A list that starts with a picture over the whole surface.
DrawList Over(const std::shared_ptr<SDL_Surface>& p_backdrop) {
    DrawList list;
    DrawCommand back = Item({}, {0, 0, kSize, kSize}, Color::White());
    back.surface = p_backdrop;
    list.commands.push_back(back);
    return list;
}

// The list's first command drawn by the drawer, the others as SDL's triangle path draws their meshes.
void DrawMeshesOverTheFirst(Canvas& p_canvas, const DrawList& p_list) {
    DrawList first;
    first.commands.push_back(p_list.commands.front());
    p_canvas.drawer.Draw(first);
    SDL_SetRenderDrawBlendMode(p_canvas.renderer.get(), SDL_BLENDMODE_BLEND);
    for (size_t i = 1; i < p_list.commands.size(); ++i) {
        const DrawCommand& cmd = p_list.commands[i];
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        BuildShapeMesh(cmd, vertices, indices);
        const SDL_Rect clip = CoveringPixels(cmd.clip);
        SDL_RenderSetClipRect(p_canvas.renderer.get(), cmd.clipped ? &clip : nullptr);
        SDL_RenderGeometry(p_canvas.renderer.get(), nullptr, vertices.data(), int(vertices.size()),
                           indices.data(), int(indices.size()));
    }
    SDL_RenderSetClipRect(p_canvas.renderer.get(), nullptr);
    SDL_RenderFlush(p_canvas.renderer.get());
}

// A tinted text's raster (colours multiplied by alpha) at rest is blended straight into the surface from its
// own pixels, as the same raster is while a scale tween stretches it: at its own size both give the same
// pixels, opaque or see-through, cut by a clip or not.
TEST(SdlDrawerChangesTest, ATextAtRestDrawsAsItsStretchedRasterAtTheSameSize) {
    std::shared_ptr<SDL_Surface> raster(
        SDL_CreateRGBSurfaceWithFormat(0, 61, 27, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    for (int y = 0; y < raster->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(raster->pixels) + y * raster->pitch);
        for (int x = 0; x < raster->w; ++x) {
            const Uint32 a = x < 20 ? 255 : (x * 41 + y * 7) & 0xFF, c = (x * 37 + y * 53) & 0xFF;
            row[x] = (a << 24) | ((c * a / 255) << 16) | ((255 - c) * a / 255 << 8) | (a / 2);
        }
    }
    struct Case {
        const char* name;
        Color color;
        bool clipped;
    };
    const Case cases[] = {{"tinted", Color::Rgba8(60, 200, 120), false},
                          {"tinted and see-through", Color::Rgba8(250, 90, 40, 140), false},
                          {"cut by a clip", Color::White().WithAlpha(0.8f), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list = Over(Pattern(kSize, kSize));
        DrawCommand text = Item({}, {40, 50, 61, 27}, c.color);
        text.surface = raster;
        text.premultiplied = true;
        text.clipped = c.clipped;
        text.clip = {52.5f, 40, 30, 30};
        list.commands.push_back(text);
        Canvas atRest(true), stretched(true);
        atRest.drawer.Draw(list);
        list.commands.back().stretched = true;
        stretched.drawer.Draw(list);
        EXPECT_EQ(atRest.Differing(stretched), 0);
    }
}

// Turned shapes that stay the same a few frames are copied from a picture of their mesh, and small ones
// drawn before that through a scratch picture: the pixels of their meshes drawn over the backdrop. A
// picture holds its shape opaque and is copied at the shape's alpha, which rounds a see-through edge's
// alpha once more than the mesh does, by one 8-bit level at most; SDL's blend rounds its two terms apart,
// so a colour there may move by two. An opaque shape keeps every pixel. One that moves every frame is
// never pictured.
TEST(SdlDrawerChangesTest, TurnedShapesCopiedFromTheirPictureKeepTheirMeshsPixels) {
    const auto backdrop = Pattern(kSize, kSize);
    struct Case {
        const char* name;
        std::function<void(std::vector<DrawCommand>&)> add;
        int tolerance;
        bool pictured = true;
    };
    const auto card = [](Vector2 p_at, float p_degrees) {
        DrawCommand cmd = Item({ShapeKind::RoundedBox, 14}, {0, 0, 140, 90}, Color::Rgba8(240, 240, 250));
        cmd.toPixels = Affine2::TRS(p_at, p_degrees, {1, -1});
        return cmd;
    };
    const Case cases[] = {
        {"see-through rays turned round their foot, none upright",
         [](auto& c) {
             for (int i = 0; i < 12; ++i) {
                 DrawCommand ray =
                     Item({ShapeKind::RoundedBox, 12}, {0, 0, 24, 150}, Color::Rgba8(255, 230, 160, 90));
                 ray.local = {-12, 50, 24, 100};  // apart from each other
                 ray.toPixels = Affine2::TRS({160.37f, 170.81f}, float(i) * 30 + 15, {1, -1});
                 c.push_back(ray);
             }
         },
         2},
        {"a soft turned shadow under an opaque turned card",
         [&](auto& c) {
             DrawCommand shadow = card({90.5f, 160.25f}, 17);
             shadow.shape = {ShapeKind::RoundedBox, 14, 0, 12};
             shadow.color = Color::Black().WithAlpha(0.4f);
             c.push_back(shadow);
             c.push_back(card({90.5f, 160.25f}, 17));
         },
         0},
        {"a turned card across the screen's edge (SDL draws its edge pixels otherwise)",
         [&](auto& c) {
             c.push_back(card({90.5f, 60.25f}, 17));
         },
         0, false},
        {"a part-filled pie and a see-through turned ring, clipped",
         [](auto& c) {
             DrawCommand pie =
                 Item({ShapeKind::Circle}, {40.6f, 180.2f, 110, 110}, Color::Rgba8(250, 200, 40));
             pie.fillMethod = FillMethod::Radial360;
             pie.fillAmount = 0.37f;
             c.push_back(pie);
             DrawCommand ring = Item({ShapeKind::Ring, 0, 9}, {0, 0, 90, 70}, Color::Rgba8(60, 200, 90, 200));
             ring.toPixels = Affine2::TRS({200.3f, 200.7f}, 41, {1.3f, -1.3f});
             ring.clipped = true;
             ring.clip = {180.5f, 150.5f, 90, 80};
             c.push_back(ring);
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list = Over(backdrop);
        c.add(list.commands);
        Canvas meshes, first, pictures, directly(true);
        DrawMeshesOverTheFirst(meshes, list);
        first.drawer.Draw(list);
        for (int frame = 0; frame < 8; ++frame) pictures.drawer.Draw(list), directly.drawer.Draw(list);
        EXPECT_EQ(pictures.drawer.turnedShapePixels() > 0, c.pictured);
        EXPECT_EQ(directly.Differing(pictures), 0) << "pictures blended straight into the surface";
        EXPECT_LE(LargestDifference(first.surface.get(), meshes.surface.get()), c.tolerance) << "first frame";
        EXPECT_LE(LargestDifference(pictures.surface.get(), meshes.surface.get()), c.tolerance) << "pictured";
    }
    Canvas sliding;
    DrawList list;
    list.commands.push_back(Item({ShapeKind::Rect}, {0, 0, kSize, kSize}, Color::Rgba8(30, 40, 60)));
    list.commands.push_back(Item({ShapeKind::RoundedBox, 8}, {}, Color::Rgba8(90, 120, 250, 220)));
    for (int frame = 0; frame < 20; ++frame) {
        list.commands[1].toPixels = Affine2::TRS({80 + 0.5f * float(frame), 250}, 30, {1, -1});
        list.commands[1].local = {0, 0, 90, 40};
        sliding.drawer.Draw(list);
    }
    EXPECT_EQ(sliding.drawer.turnedShapePixels(), 0u) << "a sliding shape is not pictured";
}

// A turned shape about to fade in is pictured while it is unseen, and keeps that one picture while it
// fades: every alpha is copied from it.
TEST(SdlDrawerChangesTest, AFadingTurnedShapeIsPicturedBeforeItShowsAndKeepsThatPicture) {
    Canvas fading, backdrop;
    DrawList list;
    list.commands.push_back(Item({ShapeKind::Rect}, {0, 0, kSize, kSize}, Color::Rgba8(30, 40, 60)));
    backdrop.drawer.Draw(list);
    DrawCommand ray = Item({ShapeKind::RoundedBox, 30}, {0, 0, 60, 260}, Color::Rgba8(79, 107, 237, 0));
    ray.toPixels = Affine2::TRS({100, 280}, 30, {1, -1});
    list.commands.push_back(ray);
    for (int frame = 0; frame < 10; ++frame) fading.drawer.Draw(list);
    const size_t unseen = fading.drawer.turnedShapePixels();
    EXPECT_GT(unseen, 0u) << "pictured while unseen";
    EXPECT_EQ(fading.Differing(backdrop), 0) << "an unseen shape draws nothing";
    for (int frame = 1; frame <= 50; ++frame) {
        list.commands[1].color.a = float(frame) / 50 * 0.2f;
        fading.drawer.Draw(list);
    }
    EXPECT_EQ(fading.drawer.turnedShapePixels(), unseen) << "no picture for each alpha";
    Canvas meshes;
    DrawMeshesOverTheFirst(meshes, list);
    EXPECT_LE(LargestDifference(fading.surface.get(), meshes.surface.get()), 2);
}

// Whether a turned shape is drawn from its picture, through the scratch picture or as its mesh depends on
// the frames before: the pixels must not. Each shape is drawn by a drawer that saw it the same in the
// frames before, by one that saw it fade and one that sees it for the first time.
TEST(SdlDrawerChangesTest, ATurnedShapesPixelsDoNotDependOnTheFramesBefore) {
    struct Case {
        const char* name;
        DrawCommand shape;
    };
    const auto turned = [](ShapeSpec p_shape, Vector2 p_size, Vector2 p_at, float p_degrees, Color p_color) {
        DrawCommand cmd = Item(p_shape, {0, 0, p_size.x, p_size.y}, p_color);
        cmd.local = {-p_size.x / 2, -p_size.y / 2, p_size.x, p_size.y};
        cmd.toPixels = Affine2::TRS(p_at, p_degrees, {1, -1});
        return cmd;
    };
    const Case cases[] = {
        {"a confetti piece",
         turned({ShapeKind::Rect}, {22, 11}, {100.3f, 80.6f}, 37, Color::Rgba8(250, 60, 60))},
        {"a fading confetti piece",
         turned({ShapeKind::Rect}, {18, 9}, {40.5f, 200.2f}, 151, Color::Rgba8(60, 200, 250, 120))},
        {"a turned flag",
         turned({ShapeKind::Triangle}, {56, 80}, {200.7f, 120.1f}, 183, Color::Rgba8(250, 200, 40))},
        {"a swinging rope",
         turned({ShapeKind::RoundedBox, 4}, {300, 8}, {160.2f, 40.4f}, -6, Color::Rgba8(80, 80, 90, 200))},
        {"a see-through ray",
         turned({ShapeKind::RoundedBox, 30}, {60, 260}, {160, 170}, 60, Color::Rgba8(79, 107, 237, 51))},
        {"a small shape across the screen's edge",
         turned({ShapeKind::Rect}, {24, 12}, {2.5f, 150.5f}, 45, Color::Rgba8(250, 250, 250, 200))},
    };
    const auto backdrop = Pattern(kSize, kSize);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list = Over(backdrop);
        list.commands.push_back(c.shape);
        Canvas bySdl;
        bySdl.drawer.Draw(list);
        // Through SDL's copies, and blended straight into the surface by a drawer given it.
        for (bool writesDirectly : {false, true}) {
            SCOPED_TRACE(writesDirectly ? "written directly" : "through SDL");
            Canvas steady(writesDirectly), faded(writesDirectly), fresh(writesDirectly);
            for (int frame = 0; frame < 8; ++frame) steady.drawer.Draw(list);
            DrawList fading = list;
            for (int frame = 0; frame < 8; ++frame) {
                fading.commands[1].color.a = c.shape.color.a * float(frame + 1) / 9;
                faded.drawer.Draw(fading);
            }
            faded.drawer.Draw(list);
            fresh.drawer.Draw(list);
            EXPECT_EQ(steady.Differing(fresh), 0) << "drawn the same before";
            EXPECT_EQ(faded.Differing(fresh), 0) << "faded in before";
            EXPECT_EQ(fresh.Differing(bySdl), 0) << "as SDL draws it";
        }
    }
}

// Items under opaque ones drawn later are left out, and see-through fills over a plain colour are
// folded into it, without changing a pixel: the scene under an opaque card, under a backdrop at
// fractional and whole positions, under a clipped cover; drawn whole, and over a changed region.
TEST(SdlDrawerChangesTest, LeavingOutWhatOpaqueItemsHideKeepsEveryPixel) {
    const auto picture = Pattern(37, 23);
    struct Case {
        const char* name;
        std::function<void(std::vector<DrawCommand>&)> cover;
        bool hidesThePicture;
    };
    const auto card = [](Rect p_pixels, float p_radius) {
        return Item({ShapeKind::RoundedBox, p_radius}, p_pixels, Color::Rgba8(250, 250, 240));
    };
    const Case cases[] = {
        {"a card over the text",
         [&](auto& c) {
             c.push_back(card({5.5f, 110.25f, 190, 90}, 16));
         },
         true},
        {"a card that leaves the text's edge out",
         [&](auto& c) {
             c.push_back(card({40.5f, 120.25f, 180, 70}, 16));
         },
         false},
        {"a backdrop over all on whole pixels",
         [](auto& c) {
             c.push_back(Item({ShapeKind::Rect}, {0, 0, kSize, kSize}, Color::Rgba8(20, 90, 40)));
         },
         true},
        {"a backdrop on fractional pixels",
         [](auto& c) {
             c.push_back(
                 Item({ShapeKind::Rect}, {0.4f, 0.6f, kSize - 1, kSize - 1}, Color::Rgba8(20, 90, 40)));
         },
         true},
        {"a see-through backdrop",
         [](auto& c) {
             c.push_back(Item({ShapeKind::Rect}, {0, 0, kSize, kSize}, Color::Rgba8(20, 90, 40, 254)));
         },
         false},
        {"a clipped cover",
         [](auto& c) {
             DrawCommand cover = Item({ShapeKind::Rect}, {0, 0, kSize, kSize}, Color::Rgba8(200, 30, 30));
             cover.clipped = true;
             cover.clip = {25.5f, 135.5f, 60, 40};
             c.push_back(cover);
         },
         true},
        {"see-through fills of the whole surface over the backdrop, folded into one",
         [](auto& c) {
             c.insert(c.begin() + 1,
                      Item({ShapeKind::Rect}, {0, 0, kSize, kSize}, Color::Rgba8(200, 30, 30, 90)));
             c.insert(c.begin() + 2,
                      Item({ShapeKind::Rect}, {0, 0, kSize, kSize}, Color::Rgba8(10, 230, 99, 171)));
         },
         false},
        {"a card with a shadow over the circle",
         [&](auto& c) {
             DrawCommand shadow = Item({ShapeKind::RoundedBox, 20, 0, 16}, {170.5f, 10.5f, 140, 120},
                                       Color::Black().WithAlpha(0.4f));
             shadow.hidden = {176, 16, 128, 108};
             c.push_back(shadow);
             c.push_back(card({176.5f, 16.5f, 128, 108}, 12));
         },
         false},
        {"a see-through veil over everything and a card over part of it",
         [&](auto& c) {
             c.push_back(Item({ShapeKind::Rect}, {0, 0, kSize, kSize}, Color::Black().WithAlpha(0.55f)));
             c.push_back(card({60.5f, 70.25f, 200.5f, 170}, 24));
         },
         false},
        {"cards overlapping the shapes and each other, the lower one opaque white",
         [&](auto& c) {
             c.push_back(Item({ShapeKind::RoundedBox, 12}, {150.3f, 0.6f, 90, 140}, Color::White()));
             c.push_back(card({200.5f, 45.5f, 110, 80}, 8));
             c.push_back(Item({ShapeKind::Circle}, {215.3f, 60.2f, 40, 40}, Color::Rgba8(10, 20, 200, 120)));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list = Scene(picture);
        // The icons at the end and the bar: only the text shows the picture.
        list.commands.resize(list.commands.size() - 2);
        list.commands.erase(list.commands.begin() + 9);
        c.cover(list.commands);
        // Through SDL's own drawing, and written into the surface directly, where what lies under an opaque
        // item is also left out of the items only partly under it and of the clear.
        Canvas culled, reference, direct(true), directReference(true);
        SdlDrawer plain(reference.renderer.get(), false);
        SdlDrawer directPlain(directReference.renderer.get(), false, directReference.surface.get());
        const auto drawAll = [&](const DirtyRegions* p_changes) {
            if (p_changes) {
                culled.drawer.Draw(list, *p_changes);
                direct.drawer.Draw(list, *p_changes);
            } else {
                culled.drawer.Draw(list);
                direct.drawer.Draw(list);
            }
            plain.Draw(list);
            directPlain.Draw(list);
        };
        drawAll(nullptr);
        EXPECT_EQ(culled.Differing(reference), 0) << "a whole redraw";
        EXPECT_EQ(direct.Differing(directReference), 0) << "a whole redraw into the surface";
        EXPECT_EQ(culled.drawer.cachedTextures(), c.hidesThePicture ? 0u : 1u)
            << "the hidden text is not drawn";
        // A change beside the cover, with a region that runs under it.
        DirtyRegions changes;
        changes.Update(list, kSize, kSize);
        list.commands[3].toPixels.tx += 7.5f;
        changes.Update(list, kSize, kSize);
        EXPECT_FALSE(changes.full());
        drawAll(&changes);
        EXPECT_EQ(culled.Differing(reference), 0) << "a redrawn region";
        EXPECT_EQ(direct.Differing(directReference), 0) << "a redrawn region in the surface";
    }
}

}  // namespace
}  // namespace gridlark::platform
