#pragma once
// Triangle meshes of the generated shapes in screen pixels, with a one-pixel feathered rim whose
// outer edge fades to transparent (antialiasing without multisampling).
#include <SDL.h>

#include <vector>

#include "platform/render/DrawList.h"

namespace gridlark::platform {

// Appends the mesh of a shape command (its surface is ignored).
void BuildShapeMesh(const DrawCommand& cmd, std::vector<SDL_Vertex>& o_vertices, std::vector<int>& o_indices);
// The corners in pixels of a shape that is a plain convex polygon (a box without rounded corners or a
// triangle, crisp, not filled round): none for any other shape.
std::vector<Vector2> ConvexCorners(const DrawCommand& cmd);
// The part of a local rectangle left by a horizontal or vertical fill (from the left or the bottom).
Rect FilledRect(const Rect& local, FillMethod method, float amount);

}  // namespace gridlark::platform
