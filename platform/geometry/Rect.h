/*
 * Gives the UI its rectangle and transform arithmetic as plain values. A Rect stores corner and
 * size and derives its far edges, while Affine2 composes, applies and inverts 2D transforms.
 */
#pragma once
// Axis-aligned rectangles and 2D affine transforms of the UI (y grows upwards, as in the canvas).
#include <algorithm>
#include <cmath>

#include "platform/geometry/Vector2.h"

namespace gridlark::platform {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the minimum corner

    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // Both edges count as inside, so a point on the border shared by two neighbours lies in both.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax();
    }
    constexpr bool Empty() const { return width <= 0 || height <= 0; }
    Rect Intersect(const Rect& o) const {
        const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
        // Rectangles that do not meet give size 0 rather than a negative one: x ranges 0..10 and
        // 20..30 have x0 = 20 and x1 = 10, so the width is 20 - 20 = 0.
        return MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
    }
    constexpr bool operator==(const Rect&) const = default;
};

// p' = (a*x + c*y + tx, b*x + d*y + ty)
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    // Scales first, then turns, then moves. With y upwards, positive degrees turn
    // counterclockwise.
    static Affine2 TRS(Vector2 t, float degrees, Vector2 s) {
        const float r = degrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out tx and ty, as a direction or size does not change when the origin moves.
    constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr Affine2 operator*(const Affine2& o) const {  // this after o
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine2 Inverse() const {
        const float det = a * d - b * c;
        // A transform that flattens the plane has no inverse; the zero matrix returned instead
        // sends points to the origin.
        if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The move is undone in the inverted axes: scale 2 with tx = 10 gives ia = 0.5 and a new
        // tx of -5, so 10 maps back to 0.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // The uniform scale a length picks up (for pixel-sized details such as edge feathering).
    float ScaleFactor() const { return std::sqrt(std::fabs(a * d - b * c)); }
    // A quarter turn fails this test, since its b and c are not near 0; mirroring passes.
    bool IsAxisAligned() const { return std::fabs(b) < 1e-6f && std::fabs(c) < 1e-6f; }
    constexpr bool operator==(const Affine2&) const = default;
};

}  // namespace gridlark::platform
