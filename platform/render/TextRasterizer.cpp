#include "platform/render/TextRasterizer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/Log.h"

namespace gridlark::platform {
namespace {

constexpr int kPadPixels = 2;  // room for glyphs that reach past their advance
constexpr int kMaxSurfaceSide = 8192;
constexpr float kContinuesRun = 0.01f;  // reference units between two runs that touch

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// Bitmap faces (colour emoji) come at one strike size; they are scaled to the run's size.
SurfacePtr Scaled(SurfacePtr glyphs, float scale) {
    if (scale == 1 || !glyphs) return glyphs;
    const int w = std::max(1, static_cast<int>(std::lround(glyphs->w * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(glyphs->h * scale)));
    SurfacePtr scaled(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, glyphs->format->format), SDL_FreeSurface);
    if (!scaled || SDL_SoftStretchLinear(glyphs.get(), nullptr, scaled.get(), nullptr) != 0) {
        return SurfacePtr(nullptr, SDL_FreeSurface);
    }
    return scaled;
}

}  // namespace

RasterizedText RasterizeText(FontLibrary& fonts, const std::vector<TextLine>& lines,
                             const std::vector<TextGlyphRun>& runs, float pixelsPerUnit) {
    RasterizedText out;
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit) || runs.empty()) return out;
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (const TextLine& line : lines) {
        if (line.width <= 0) continue;
        minX = std::min(minX, line.x);
        minY = std::min(minY, line.y);
        maxX = std::max(maxX, line.x + line.width);
        maxY = std::max(maxY, line.y + line.height);
    }
    // Glyphs of other faces (tall Devanagari marks, CJK) may reach past the line box.
    for (const TextGlyphRun& run : runs) {
        const FontMetrics m = fonts.Metrics(run.face, run.bold, FontLibrary::PixelSize(run.fontSize));
        minY = std::min(minY, run.baseline - m.ascent);
        maxY = std::max(maxY, run.baseline + m.descent);
    }
    if (maxX <= minX || maxY <= minY) return out;
    const float widthPixels = std::ceil((maxX - minX) * pixelsPerUnit) + 2 * kPadPixels;
    const float heightPixels = std::ceil((maxY - minY) * pixelsPerUnit) + 2 * kPadPixels;
    if (!(widthPixels <= kMaxSurfaceSide && heightPixels <= kMaxSurfaceSide)) {
        Log::Warningf("[TextEngine] text surface of {}x{} pixels is too large to draw", widthPixels,
                      heightPixels);
        return out;
    }
    const Vector2 origin{minX - kPadPixels / pixelsPerUnit, minY - kPadPixels / pixelsPerUnit};

    // The glyphs first: at a small pixel size hinting and synthetic bold make a run wider than its
    // advances at the layout's size, so the surface takes the glyphs' own extent, not the layout's.
    struct Placed {
        SurfacePtr glyphs;
        SDL_Rect at;
    };
    std::vector<Placed> placed;
    SDL_Rect bounds{0, 0, static_cast<int>(widthPixels), static_cast<int>(heightPixels)};
    const TextGlyphRun* previous = nullptr;  // the run drawn last, when its glyphs were drawn
    for (const TextGlyphRun& run : runs) {
        const int px = FontLibrary::PixelSize(run.fontSize * pixelsPerUnit);
        const SizedFont sized = fonts.Open(run.face, run.bold, px);
        if (!sized.font) continue;
        // Colour glyphs keep their own colours; only the alpha of the text applies.
        const Color tint = run.face == E_FontFace::Emoji ? Color::White().WithAlpha(run.color.a) : run.color;
        SurfacePtr glyphs(TTF_RenderUTF8_Blended(sized.font, run.text.c_str(), ToSdl(tint)), SDL_FreeSurface);
        glyphs = Scaled(std::move(glyphs), sized.scale);
        if (!glyphs) continue;
        SDL_Rect at{static_cast<int>(std::lround((run.x - origin.x) * pixelsPerUnit)),
                    static_cast<int>(std::lround((run.baseline - origin.y) * pixelsPerUnit -
                                                 TTF_FontAscent(sized.font) * sized.scale)),
                    glyphs->w, glyphs->h};
        // A run that goes on where the one before it ends on its line starts at the end of that run's
        // own glyphs: hinted at this pixel size they are wider or narrower than at the layout's size, and
        // the layout's place would let a space between the two vanish or double.
        if (previous && previous->line == run.line &&
            std::abs(previous->x + previous->width - run.x) < kContinuesRun) {
            at.x = placed.back().at.x + placed.back().at.w;
        }
        previous = &run;
        const SDL_Rect padded{at.x - kPadPixels, at.y - kPadPixels, at.w + 2 * kPadPixels,
                              at.h + 2 * kPadPixels};
        SDL_UnionRect(&bounds, &padded, &bounds);
        placed.push_back({std::move(glyphs), at});
    }
    if (bounds.w > kMaxSurfaceSide || bounds.h > kMaxSurfaceSide) {
        Log::Warningf("[TextEngine] text surface of {}x{} pixels is too large to draw", bounds.w, bounds.h);
        return out;
    }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, bounds.w, bounds.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) return out;
    out.surface = std::shared_ptr<SDL_Surface>(target, SDL_FreeSurface);
    out.offset = {origin.x + bounds.x / pixelsPerUnit, origin.y + bounds.y / pixelsPerUnit};
    for (Placed& glyphs : placed) {
        // Blending straight alpha over a cleared target leaves premultiplied pixels.
        SDL_SetSurfaceBlendMode(glyphs.glyphs.get(), SDL_BLENDMODE_BLEND);
        SDL_Rect at{glyphs.at.x - bounds.x, glyphs.at.y - bounds.y, glyphs.at.w, glyphs.at.h};
        SDL_BlitSurface(glyphs.glyphs.get(), nullptr, target, &at);
    }
    return out;
}

}  // namespace gridlark::platform
