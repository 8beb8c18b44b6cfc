#include "platform/render/ShapeMask.h"

#include <algorithm>
#include <cmath>

#include "platform/render/PixelBlend.h"

namespace gridlark::platform {
namespace {

// The length of (x, y): in double, whose square root the processor takes in one instruction, where the
// library's hypot costs several times a mask pixel's other work.
float Length(float x, float y) { return static_cast<float>(std::sqrt(double(x) * x + double(y) * y)); }

// Signed distance (pixels, negative inside) from a point relative to the centre.
float RoundedBoxDistance(float x, float y, float hx, float hy, float r) {
    const float qx = std::fabs(x) - (hx - r), qy = std::fabs(y) - (hy - r);
    const float outside = Length(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

float EllipseDistance(float x, float y, float hx, float hy) {
    const float k = Length(x / hx, y / hy);
    return (k - 1) * std::min(hx, hy);
}

// Share of a pixel inside the triangle with its apex at the top centre (4 x 4 samples).
float TriangleCoverage(float px, float py, float w, float h) {
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
            const float x = px + (sx + 0.5f) / 4, y = py + (sy + 0.5f) / 4;  // y down from the top
            const float halfWidthAtY = (y / h) * (w / 2);
            inside += y >= 0 && y <= h && std::fabs(x - w / 2) <= halfWidthAtY;
        }
    }
    return float(inside) / 16;
}

}  // namespace

SDL_Surface* RasterizeShapeMask(ShapeKind kind, int width, int height, float radiusPx, float thicknessPx,
                                float softnessPx) {
    if (width <= 0 || height <= 0 || kind == ShapeKind::None) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    const float hx = width / 2.0f, hy = height / 2.0f;
    const float r = std::clamp(radiusPx, 0.0f, std::min(hx, hy));
    // Coverage falls from 1 to 0 across the edge band: one pixel when crisp, the softness when blurred,
    // which lies inside the rectangle.
    const float band = std::max(1.0f, softnessPx);
    const float inset = band > 1 ? band / 2 : 0;
    auto cover = [&](float d) { return std::clamp(0.5f - (d + inset) / band, 0.0f, 1.0f); };
    const auto pixel = [&](int x, int y) {
        const float cx = x + 0.5f - hx, cy = y + 0.5f - hy;
        float coverage = 1;
        switch (kind) {
            case ShapeKind::Rect:
                if (band > 1) coverage = cover(RoundedBoxDistance(cx, cy, hx, hy, 0));
                break;
            case ShapeKind::RoundedBox:
                coverage = cover(RoundedBoxDistance(cx, cy, hx, hy, r));
                break;
            case ShapeKind::Circle:
                coverage = cover(EllipseDistance(cx, cy, hx, hy));
                break;
            case ShapeKind::Ring: {
                const float d = EllipseDistance(cx, cy, hx, hy);
                coverage = cover(std::max(d, -(d + thicknessPx)));
                break;
            }
            case ShapeKind::Triangle:
                coverage = TriangleCoverage(float(x), float(y), float(width), float(height));
                break;
            case ShapeKind::None:
                coverage = 0;
                break;
        }
        // Rounded half up, as lround rounds a coverage, without its call.
        const Uint32 alpha = static_cast<Uint32>(double(coverage * 255) + 0.5);
        return (alpha << 24) | 0x00FFFFFFu;
    };
    const auto row = [s](int y) { return PixelRow(*s, y); };
    // Every shape is its own mirror image left to right, and all but the triangle top to bottom: a pixel's
    // centre and its mirror's lie at exactly opposite offsets from the middle (halves of whole numbers), so
    // only a half or a quarter of the pixels is worked out and the rest copied.
    const bool mirroredRows = kind != ShapeKind::Triangle;
    const int rows = mirroredRows ? (height + 1) / 2 : height, columns = (width + 1) / 2;
    for (int y = 0; y < rows; ++y) {
        Uint32* out = row(y);
        for (int x = 0; x < columns; ++x) out[x] = out[width - 1 - x] = pixel(x, y);
        if (mirroredRows && height - 1 - y != y) std::copy(out, out + width, row(height - 1 - y));
    }
    return s;
}

}  // namespace gridlark::platform
