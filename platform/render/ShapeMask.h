#pragma once
// Coverage masks of the generated shapes at a pixel size: white ARGB8888 with the shape's antialiased
// coverage in alpha. Drawn tinted, they are much cheaper than triangle meshes for the software renderer,
// and cached per size they cost nothing after the first frame.
#include <SDL.h>

#include "platform/render/Sprite.h"

namespace gridlark::platform {

// radiusPx, thicknessPx and softnessPx (the width of a blurred edge) are in pixels; null for an empty size.
SDL_Surface* RasterizeShapeMask(ShapeKind kind, int width, int height, float radiusPx, float thicknessPx,
                                float softnessPx = 0);

}  // namespace gridlark::platform
