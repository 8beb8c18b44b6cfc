#pragma once
// What one frame draws, in order: shapes and textured quads in screen pixels, each with its clip.
// The UI builds it by walking the canvases; renderers only turn it into pixels.
#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/geometry/Color.h"
#include "platform/geometry/Rect.h"
#include "platform/render/Sprite.h"

namespace gridlark::platform {

enum class FillMethod : int32_t { Horizontal, Vertical, Radial360 };

struct DrawCommand {
    // A shape when surface is null, else the surface stretched over `local`.
    ShapeSpec shape;
    std::shared_ptr<SDL_Surface> surface;
    bool premultiplied = false;  // the surface's colours are already multiplied by its alpha
    // The surface's own texture stretched over `local`, with no copy made at its drawn size: a picture
    // whose size changes from frame to frame (a text in a scale tween).
    bool stretched = false;
    Rect local;                    // the area in the item's local units
    Affine2 toPixels;              // local units -> screen pixels (y down)
    Color color = Color::White();  // tint (straight alpha), opacity of the groups included
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool clipped = false;
    Rect clip;  // in pixels, origin top-left
    // Part of `local` that an opaque command drawn next covers (under a card's shadow), so it may be
    // left out; empty when there is none.
    Rect hidden;
    // Draws the same pixels (a surface is the same while it lives: its pixels are never changed).
    bool operator==(const DrawCommand&) const = default;
};

struct DrawList {
    Color clearColor = Color::Rgba8(245, 246, 250);
    std::vector<DrawCommand> commands;
    void Clear() { commands.clear(); }
};

}  // namespace gridlark::platform
