/*
 * Supplies the float vector that the rectangles and transforms compute with, as a plain value with
 * componentwise operators.
 */
#pragma once
// 2D vector of the UI's reference units.
#include <cmath>

namespace gridlark::platform {

struct Vector2 {
    float x = 0;
    float y = 0;
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact comparison: results that differ by rounding are unequal.
    constexpr bool operator==(const Vector2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // t is not limited to [0, 1]: from 2 to 6, 0.25 gives 3 and 1.5 gives 8.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
};

}  // namespace gridlark::platform
