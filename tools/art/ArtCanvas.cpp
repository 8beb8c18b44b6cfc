/*
 * Draws on in-memory SDL surfaces held by owning pointers that free them. Pictures come from
 * Canvas or Emoji, both in RGBA32 format, and are combined by Paste and the shape fills in the
 * order of the calls, later ones on top. Save then writes the result as PNG. The shared format
 * matters, because the fills write the bytes directly and the scaling works between surfaces of
 * one format.
 */
#include "ArtCanvas.h"

#include <SDL_image.h>

#include <algorithm>

namespace art {

Surface Canvas(int p_size) { return Canvas(p_size, p_size); }

Surface Canvas(int p_width, int p_height) {
    // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any platform, which is
    // the order FillShapeIn writes.
    Surface canvas(SDL_CreateRGBSurfaceWithFormat(0, p_width, p_height, 32, SDL_PIXELFORMAT_RGBA32),
                   SDL_FreeSurface);
    SDL_FillRect(canvas.get(), nullptr, 0);
    return canvas;
}

Surface Emoji(TTF_Font* p_font, const std::string& p_utf8) {
    SDL_Surface* glyph = TTF_RenderUTF8_Blended(p_font, p_utf8.c_str(), SDL_Color{255, 255, 255, 255});
    // A failed rendering becomes an empty Surface, so callers have one null test for all the ways
    // a glyph can be missing.
    if (!glyph) return Surface(nullptr, SDL_FreeSurface);
    Surface rgba(SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    // The rendered glyph is a raw pointer with no owner, so it is freed by hand once the converted
    // copy exists.
    SDL_FreeSurface(glyph);
    // One emoji is about as wide as high; two glyphs side by side are a sequence the font cannot draw.
    if (rgba && rgba->w > rgba->h * 3 / 2) return Surface(nullptr, SDL_FreeSurface);
    return rgba;
}

void Paste(SDL_Surface* p_canvas, SDL_Surface* p_picture, int p_x, int p_y, int p_size) {
    // The longer side fills the square and the shorter one is centred. A 200x100 picture with size
    // 50 has scale 0.25, becomes 50x25 and is moved down by (50 - 25) / 2 = 12 pixels. The picture
    // must not be null.
    const float scale = static_cast<float>(p_size) / static_cast<float>(std::max(p_picture->w, p_picture->h));
    const int w = static_cast<int>(static_cast<float>(p_picture->w) * scale);
    const int h = static_cast<int>(static_cast<float>(p_picture->h) * scale);
    Surface scaled(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    SDL_SoftStretchLinear(p_picture, nullptr, scaled.get(), nullptr);
    // With blending on, transparent parts of the picture let the canvas show through.
    SDL_SetSurfaceBlendMode(scaled.get(), SDL_BLENDMODE_BLEND);
    SDL_Rect target{p_x + (p_size - w) / 2, p_y + (p_size - h) / 2, w, h};
    SDL_BlitSurface(scaled.get(), nullptr, p_canvas, &target);
}

void FillShape(SDL_Surface* p_canvas, const std::function<bool(float, float)>& p_inside, Rgb p_color,
               uint8_t p_alpha) {
    FillShapeIn(p_canvas, {0, 0, p_canvas->w, p_canvas->h}, p_inside, p_color, p_alpha);
}

// Tests 16 points in each pixel and uses the share that falls inside the shape as coverage. The
// shape function gets coordinates relative to the whole canvas, not to p_bounds, so narrowing the
// bounds saves work without moving the shape.
void FillShapeIn(SDL_Surface* p_canvas, SDL_Rect p_bounds, const std::function<bool(float, float)>& p_inside,
                 Rgb p_color, uint8_t p_alpha) {
    constexpr int kSamples = 4;
    const int width = p_canvas->w;
    const int height = p_canvas->h;
    auto* pixels = static_cast<uint8_t*>(p_canvas->pixels);
    // The bounds are clipped to the canvas, so a rectangle that hangs over an edge never writes
    // outside the pixels. The right and bottom limits are exclusive.
    for (int y = std::max(0, p_bounds.y); y < std::min(height, p_bounds.y + p_bounds.h); ++y) {
        for (int x = std::max(0, p_bounds.x); x < std::min(width, p_bounds.x + p_bounds.w); ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    hits += p_inside(
                        (static_cast<float>(x) + (sx + 0.5f) / kSamples) / static_cast<float>(width),
                        (static_cast<float>(y) + (sy + 0.5f) / kSamples) / static_cast<float>(height));
            if (hits == 0) continue;
            // Source-over of the covered part.
            const float alpha = static_cast<float>(p_alpha) / 255.0f * static_cast<float>(hits) /
                                static_cast<float>(kSamples * kSamples);
            // Rows are pitch bytes apart, which may be more than width * 4.
            uint8_t* px = pixels + y * p_canvas->pitch + x * 4;
            const float under = static_cast<float>(px[3]) / 255.0f;
            const float out = alpha + under * (1 - alpha);
            const uint8_t channels[3] = {p_color.r, p_color.g, p_color.b};
            for (int c = 0; c < 3; ++c) {
                // Colours are stored unmultiplied, so the sum is divided by the resulting alpha.
                // Half-covered opaque white over a transparent pixel gives 127.5 / 0.5 = 255 with
                // alpha 128, and over opaque black it gives 128 with alpha 255. The lower limit
                // avoids division by zero when p_alpha is 0.
                const float mixed = (static_cast<float>(channels[c]) * alpha +
                                     static_cast<float>(px[c]) * under * (1 - alpha)) /
                                    std::max(out, 1e-6f);
                px[c] = static_cast<uint8_t>(std::clamp(mixed + 0.5f, 0.0f, 255.0f));
            }
            px[3] = static_cast<uint8_t>(std::clamp(out * 255.0f + 0.5f, 0.0f, 255.0f));
        }
    }
}

bool Save(SDL_Surface* p_canvas, const std::filesystem::path& p_path) {
    std::filesystem::create_directories(p_path.parent_path());
    // IMG_SavePNG returns 0 on success.
    return IMG_SavePNG(p_canvas, p_path.string().c_str()) == 0;
}

}  // namespace art
