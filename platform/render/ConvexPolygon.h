#pragma once
// Antialiased convex polygons painted a row at a time: each pixel's coverage worked out from its centre's
// distance to the edges, falling from full to none across one pixel centred on each edge, as a feathered
// mesh's rim does. A small turned box or triangle (confetti, a flag) costs one visit of each pixel near
// its rows' ends, where SDL's software triangles visit the bounds of each of the mesh's triangles.
#include <SDL.h>

#include <array>
#include <cstddef>
#include <vector>

#include "platform/geometry/Vector2.h"

namespace gridlark::platform {

class ConvexPolygon {
  public:
    static constexpr size_t kMaxCorners = 8;
    // Up to kMaxCorners corners; more, or all on one line, cover nothing.
    explicit ConvexPolygon(const std::vector<Vector2>& corners);

    // The pixels its painting touches on the screen (empty for fewer than three corners).
    const SDL_Rect& area() const { return _area; }
    // The columns of one of the area's rows that it touches, from the first to past the last, counted
    // from the area's left.
    struct Span {
        int from = 0, to = 0;
    };
    // Writes the pixels that the screen's row `y` of the area touches, the colour `rgb` with the coverage
    // as its alpha, into `row` (the area's first column at row[0]), and gives their columns; the others
    // are left as they are.
    Span PaintRow(int y, Uint32 rgb, Uint32* row) const;

  private:
    // An edge as the signed distance of a point from it, positive inside: nx * x + ny * y - offset.
    struct Edge {
        float nx, ny, offset;
        float perColumn;   // 1 / nx: how many columns the distance takes to grow by one
        bool alongTheRow;  // nearly level: it bounds no row's columns
    };
    // The whole columns of a row where each edge lies at least `least` pixels inside a pixel's centre,
    // widened by `widen` columns either side (narrowed when negative) against rounding; `atFirst` holds
    // each edge's distance from the row's first pixel centre.
    Span ColumnsWhere(const float* atFirst, float least, float widen) const;

    std::array<Edge, kMaxCorners> _edges{};
    size_t _edgeCount = 0;  // none when the corners enclose no area
    SDL_Rect _area{0, 0, 0, 0};
};

// The pixels a polygon's painting touches (empty for fewer than three corners).
SDL_Rect ConvexPolygonArea(const std::vector<Vector2>& corners);
// Writes the polygon over its area of the screen into the top-left of `into` (as large as the area, at
// least): the colour with the coverage as its alpha, and clear pixels around it.
void PaintConvexPolygon(const std::vector<Vector2>& corners, SDL_Color colour, SDL_Surface& into);

}  // namespace gridlark::platform
