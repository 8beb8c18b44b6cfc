#pragma once
// 2D vector of whole numbers: board positions (x the column, y the row).
#include <cstdint>

namespace gridlark::platform {

struct Vector2Int {
    int32_t x = 0;
    int32_t y = 0;
    constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(const Vector2Int&) const = default;
};

// Written as {"x","y"}.
inline void JsonFields(Vector2Int& p_value, auto& v) {
    v("x", p_value.x);
    v("y", p_value.y);
}

}  // namespace gridlark::platform
