#pragma once
// Antialiased convex polygons painted straight into a picture: each pixel's coverage worked out from its
// centre's distance to the edges, falling from full to none across one pixel centred on each edge, as a
// feathered mesh's rim does. A small turned box or triangle (confetti, a flag) costs one visit of each
// pixel of its bounds, where SDL's software triangles visit the bounds of each of the mesh's triangles.
#include <SDL.h>

#include <vector>

#include "platform/geometry/Vector2.h"

namespace gridlark::platform {

// The pixels a polygon's painting touches (empty for fewer than three corners).
SDL_Rect ConvexPolygonArea(const std::vector<Vector2>& corners);
// Writes the polygon over `area` of the screen into the top-left of `into` (as large as the area, at
// least): the colour with the coverage as its alpha, and clear pixels around it.
void PaintConvexPolygon(const std::vector<Vector2>& corners, const SDL_Rect& area, SDL_Color colour,
                        SDL_Surface& into);

}  // namespace gridlark::platform
