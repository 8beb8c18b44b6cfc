/*
 * A plain value type for colours, with constexpr arithmetic that leaves results unclamped, so a
 * caller who needs [0, 1] must see to it.
 */
#pragma once
// An RGBA colour with float channels in [0, 1].
#include <cstdint>
#include <optional>
#include <string_view>

namespace gridlark::platform {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Rgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // "#RRGGBB" or "#RRGGBBAA"; nothing for any other text.
    static std::optional<Color> FromHex(std::string_view hex);

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Alpha is blended like the other channels. t is not limited: from 0 to 1, a t of 1.5 gives
    // 1.5.
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Compares floats exactly, so computed colours may differ by rounding.
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace gridlark::platform
