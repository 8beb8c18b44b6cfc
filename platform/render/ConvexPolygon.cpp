/*
 * Turns a convex outline into inward-facing edge lines once, then paints it row by row from each
 * pixel centre's distance to those lines. The constructor settles the area and the edges; painting
 * a row changes neither, so rows can go in any order. PaintRow narrows a row to the columns its
 * slanted edges allow, fills a solid middle run where it can prove one, and works out the rest
 * pixel by pixel.
 */
#include "platform/render/ConvexPolygon.h"

#include <algorithm>
#include <cmath>

#include "platform/render/PixelBlend.h"

namespace gridlark::platform {

ConvexPolygon::ConvexPolygon(const std::vector<Vector2>& corners) {
    _area = ConvexPolygonArea(corners);
    // The edge array holds kMaxCorners; leaving here keeps _edgeCount at 0, so PaintRow paints
    // nothing although the area is already set.
    if (corners.size() > kMaxCorners) return;
    float twiceArea = 0;
    for (size_t k = 0; k < corners.size(); ++k) {
        const Vector2 p = corners[k], q = corners[(k + 1) % corners.size()];
        twiceArea += p.x * q.y - q.x * p.y;
    }
    // An empty list also ends here, before the centre is divided by the number of corners.
    if (std::fabs(twiceArea) < 1e-6f) return;
    Vector2 centre;
    for (const Vector2& p : corners) centre += p;
    centre = centre / float(corners.size());
    for (size_t k = 0; k < corners.size(); ++k) {
        const Vector2 p = corners[k], e = corners[(k + 1) % corners.size()] - p;
        const float length = e.Length();
        if (length < 1e-6f) continue;
        Edge edge{-e.y / length, e.x / length, 0, 0, false};
        // The centre of a convex outline lies inside it, so turning each normal towards it lets
        // the corners run either way round.
        if (edge.nx * (centre.x - p.x) + edge.ny * (centre.y - p.y) < 0)
            edge.nx = -edge.nx, edge.ny = -edge.ny;
        edge.offset = edge.nx * p.x + edge.ny * p.y;
        constexpr float kAlongTheRow = 1e-3f;
        edge.alongTheRow = std::fabs(edge.nx) < kAlongTheRow;
        edge.perColumn = edge.alongTheRow ? 0 : 1 / edge.nx;
        _edges[_edgeCount++] = edge;
    }
    if (_edgeCount < 3) _edgeCount = 0;  // its corners on one line
}

ConvexPolygon::Span ConvexPolygon::ColumnsWhere(const float* atFirst, float least, float widen) const {
    float from = 0, to = float(_area.w);
    for (size_t k = 0; k < _edgeCount; ++k) {
        const Edge& e = _edges[k];
        // A nearly level edge has no useful crossing in the row; PaintRow's distance test still
        // counts it.
        if (e.alongTheRow) continue;
        // With -3 at the first column, nx 0.5 and `least` -0.5, this is 2.5 * 2 = column 5.
        const float at = (least - atFirst[k]) * e.perColumn;  // the column where it is `least`
        if (e.nx > 0) {
            from = std::max(from, at - widen);
        } else {
            to = std::min(to, at + widen + 1);
        }
    }
    from = std::clamp(std::floor(from), 0.0f, float(_area.w));
    to = std::clamp(std::ceil(to), 0.0f, float(_area.w));
    return {int(from), int(to)};
}

ConvexPolygon::Span ConvexPolygon::PaintRow(int y, Uint32 rgb, Uint32* row) const {
    if (_edgeCount == 0) return {};
    // Each edge's distance from the row's first pixel centre; a column further it changes by nx.
    const float cy = float(y) + 0.5f, firstCentre = float(_area.x) + 0.5f;
    std::array<float, kMaxCorners> atFirst;
    for (size_t k = 0; k < _edgeCount; ++k)
        atFirst[k] = _edges[k].nx * firstCentre + _edges[k].ny * cy - _edges[k].offset;
    const auto inside = [&](int x) {
        float d = atFirst[0] + _edges[0].nx * float(x);
        for (size_t k = 1; k < _edgeCount; ++k) d = std::min(d, atFirst[k] + _edges[k].nx * float(x));
        return d;
    };
    const auto paint = [&](int from, int to) {
        for (int x = from; x < to; ++x) {
            // A centre on the rim has coverage 0.5 and alpha 128; half a pixel inside gives 255,
            // half a pixel outside 0.
            const float coverage = std::clamp(inside(x) + 0.5f, 0.0f, 1.0f);
            // Rounded half up, as a mask's coverage is.
            const Uint32 alpha = static_cast<Uint32>(coverage * 255 + 0.5f);
            row[x] = alpha ? (alpha << 24) | rgb : 0;
        }
    };
    // Only the columns near the edges are worked out: none reach past half a pixel outside, and the
    // distance from the rim (the least of the edges') is highest inside, so a run whose ends lie a half
    // pixel in is wholly covered.
    const Span reached = ColumnsWhere(atFirst.data(), -0.5f, 2);
    if (reached.from >= reached.to) return {};
    const Span full = ColumnsWhere(atFirst.data(), 0.5f, -1);
    constexpr float kSure = 0.5f + 1e-3f;
    const int fullFrom = std::max(full.from, reached.from), fullTo = std::min(full.to, reached.to);
    if (fullFrom + 1 < fullTo && inside(fullFrom) >= kSure && inside(fullTo - 1) >= kSure) {
        paint(reached.from, fullFrom);
        std::fill(row + fullFrom, row + fullTo, 0xFF000000u | rgb);
        paint(fullTo, reached.to);
    } else {
        // Also taken where a level edge dims the whole row: centres 0.25 inside the top of an
        // upright box get alpha 191, which a solid fill would lose.
        paint(reached.from, reached.to);
    }
    return reached;
}

SDL_Rect ConvexPolygonArea(const std::vector<Vector2>& corners) {
    if (corners.size() < 3) return {0, 0, 0, 0};
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (const Vector2& p : corners) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // Coverage reaches half a pixel past each edge.
    const int left = int(std::floor(x0 - 0.5f)), top = int(std::floor(y0 - 0.5f));
    // Corners from x 2 to x 5 give left 1 and right 6, a width of 5.
    return {left, top, int(std::ceil(x1 + 0.5f)) - left, int(std::ceil(y1 + 0.5f)) - top};
}

void PaintConvexPolygon(const std::vector<Vector2>& corners, SDL_Color colour, SDL_Surface& into) {
    const ConvexPolygon polygon(corners);
    const SDL_Rect& area = polygon.area();
    const Uint32 rgb = (Uint32(colour.r) << 16) | (Uint32(colour.g) << 8) | colour.b;
    for (int y = 0; y < area.h; ++y) {
        Uint32* row = PixelRow(into, y);
        // PaintRow leaves the columns outside its span alone, so old pixels would stay there
        // without this.
        std::fill(row, row + area.w, 0u);
        polygon.PaintRow(area.y + y, rgb, row);
    }
}

}  // namespace gridlark::platform
