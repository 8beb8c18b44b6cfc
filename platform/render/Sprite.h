#pragma once
// A picture an Image can show: a surface (an icon glyph, a loaded picture) or a generated shape.
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/geometry/Vector2.h"

namespace gridlark::platform {

enum class ShapeKind : int32_t { None, Rect, RoundedBox, Circle, Ring, Triangle };

struct ShapeSpec {
    ShapeKind kind = ShapeKind::Rect;
    float radius = 0;     // corner radius of a rounded box, in units
    float thickness = 0;  // width of a ring, in units
    float softness = 0;   // width of a blurred edge, in units (soft shadows); 0 for a crisp edge
    constexpr bool operator==(const ShapeSpec&) const = default;
};

struct Sprite {
    std::string name;
    std::shared_ptr<SDL_Surface> surface;  // straight-alpha RGBA; null for a shape
    bool premultiplied = false;
    ShapeSpec shape;          // used when there is no surface
    float pixelsPerUnit = 1;  // native size in units = surface size / pixelsPerUnit
    Vector2 NativeSize() const {
        if (!surface) return {100, 100};
        return {float(surface->w) / pixelsPerUnit, float(surface->h) / pixelsPerUnit};
    }
};

}  // namespace gridlark::platform
