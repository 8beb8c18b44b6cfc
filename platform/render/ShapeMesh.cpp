/*
 * Turns a draw command's shape into triangles in pixels, appended to lists the caller owns. The
 * fill amount first becomes a smaller local rectangle or a sweep angle; the outline is then laid
 * out in local units, passed through the command's transform and built up as a fan, a strip or a
 * ring of bands. Feathering comes after the transform, so its width stays in pixels at any scale.
 * The builders share one Mesh, which carries the target lists, the two colours and the feather.
 * Plain boxes and triangles can also be had as bare corners, without a mesh.
 */
#include "platform/render/ShapeMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/render/DirtyRegions.h"

namespace gridlark::platform {
namespace {

constexpr float kPi = 3.14159265358979f;
// Longest straight rim edge of a box mesh in pixels.
constexpr float kLongestEdgePixels = 64;

// A vector too short to have a direction gives zero instead of a division by almost nothing.
// RimNormals tests for that zero, and Ring relies on it for points lying on the centre.
Vector2 Normalized(Vector2 v) {
    const float len = v.Length();
    return len > 1e-6f ? v / len : Vector2{0, 0};
}

// Holds references to the caller's lists, so it must not outlive them. Indices count from the
// start of the whole vertex list, not of this shape, which lets the meshes of several commands
// follow one another in the same lists.
struct Mesh {
    std::vector<SDL_Vertex>& v;
    std::vector<int>& i;
    SDL_Color solid, clear;
    float feather;  // pixels either side of the true edge
    int Add(Vector2 p, SDL_Color c) {
        v.push_back({{p.x, p.y}, c, {0, 0}});
        return static_cast<int>(v.size()) - 1;
    }
    void Tri(int a, int b, int c) { i.insert(i.end(), {a, b, c}); }
};

// Twice the area by the shoelace sum; callers use only the sign, which tells which way round the
// points run and so which side of an edge is outside. A mirroring transform flips it, so it is
// taken from the transformed points.
float SignedArea(const std::vector<Vector2>& pts) {
    float a = 0;
    for (size_t k = 0; k < pts.size(); ++k) {
        const Vector2 p = pts[k], q = pts[(k + 1) % pts.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a;
}

// Outward normals of a polyline's points (closed: neighbours wrap), scaled so the feather stays
// `feather` pixels wide at corners.
std::vector<Vector2> RimNormals(const std::vector<Vector2>& pts, bool closed, float orientation,
                                float feather) {
    const size_t n = pts.size();
    std::vector<Vector2> normals(n);
    // The edge's direction turned a quarter. With a positive SignedArea and orientation 1, the
    // edge (0,0) to (1,0) has its inside at larger y and gets the normal (0,-1), pointing out.
    auto edgeNormal = [&](Vector2 a, Vector2 b) {
        const Vector2 e = Normalized(b - a);
        return Vector2{e.y, -e.x} * orientation;
    };
    for (size_t k = 0; k < n; ++k) {
        const bool hasPrev = closed || k > 0, hasNext = closed || k + 1 < n;
        const Vector2 n1 = hasPrev ? edgeNormal(pts[(k + n - 1) % n], pts[k]) : Vector2{};
        const Vector2 n2 = hasNext ? edgeNormal(pts[k], pts[(k + 1) % n]) : Vector2{};
        Vector2 m = Normalized(n1 + n2);
        // The two normals cancel where the line doubles back on itself; one edge's normal then
        // stands in, so the point still gets a feather.
        if (m.Length() == 0) m = hasPrev ? n1 : n2;
        // Moving a corner along the bisector by feather / d shifts both edges by the full feather:
        // at a right angle d is 0.707 and the corner moves 1.41 feathers. The floor of 0.5 stops a
        // sharp corner's spike at two feathers.
        const float d = std::max(0.5f, std::fabs(m.x * (hasPrev ? n1 : n2).x + m.y * (hasPrev ? n1 : n2).y));
        normals[k] = m * (feather / d);
    }
    return normals;
}

// A rim feathered on both sides of it: its inner points (solid) are the vertices first, first + 2, ...
int FeatheredRim(Mesh& mesh, const std::vector<Vector2>& rim, bool closed, float orientation) {
    const auto normals = RimNormals(rim, closed, orientation, mesh.feather);
    const int first = static_cast<int>(mesh.v.size());
    for (size_t k = 0; k < rim.size(); ++k) {
        mesh.Add(rim[k] - normals[k], mesh.solid);
        mesh.Add(rim[k] + normals[k], mesh.clear);
    }
    // An open rim has one segment fewer than points. The rim must not be empty here, or the
    // unsigned subtraction wraps; the callers return early on rims that are too short.
    const size_t segments = closed ? rim.size() : rim.size() - 1;
    for (size_t k = 0; k < segments; ++k) {
        const int in0 = first + int(2 * k), out0 = in0 + 1;
        const int in1 = first + int(2 * ((k + 1) % rim.size())), out1 = in1 + 1;
        mesh.Tri(in0, out0, out1);
        mesh.Tri(in0, out1, in1);
    }
    return first;
}

// A fan from `center` to a rim (star-shaped around the centre), feathered along the rim.
void FeatheredFan(Mesh& mesh, Vector2 center, const std::vector<Vector2>& rim, bool closed) {
    if (rim.size() < 2) return;
    std::vector<Vector2> polygon = rim;
    // An open rim is a pie slice, so the centre completes the polygon whose area sign is needed.
    // It is not added to the rim itself: the two straight cuts get no feather.
    if (!closed) polygon.push_back(center);
    const int c = mesh.Add(center, mesh.solid);
    const int first = FeatheredRim(mesh, rim, closed, SignedArea(polygon) >= 0 ? 1.0f : -1.0f);
    const size_t segments = closed ? rim.size() : rim.size() - 1;
    for (size_t k = 0; k < segments; ++k)
        mesh.Tri(c, first + int(2 * k), first + int(2 * ((k + 1) % rim.size())));
}

// A convex closed rim, feathered, its inside a zig-zag strip from the rim's point farthest along
// `axis`: triangles across the shape, whose boxes stay small when a long shape is turned (the software
// rasterizer visits every pixel of a triangle's bounding box).
void FeatheredStrip(Mesh& mesh, const std::vector<Vector2>& rim, Vector2 axis) {
    const size_t n = rim.size();
    if (n < 3) return;
    const int first = FeatheredRim(mesh, rim, true, SignedArea(rim) >= 0 ? 1.0f : -1.0f);
    // Starting at one end of the long direction makes the two walks below run down opposite sides
    // of the shape, so each triangle spans its width.
    size_t start = 0;
    for (size_t k = 1; k < n; ++k)
        if (rim[k].x * axis.x + rim[k].y * axis.y > rim[start].x * axis.x + rim[start].y * axis.y) start = k;
    auto inner = [&](size_t k) { return first + int(2 * k); };
    size_t a = start, b = (start + n - 1) % n;
    // A convex polygon of n points takes n - 2 triangles: a steps forward and b backward by turns
    // until they meet. With four points from start 0 these are (0, 1, 3) and (1, 2, 3).
    for (size_t made = 0; made + 2 < n; ++made) {
        if (made % 2 == 0) {
            const size_t next = (a + 1) % n;
            mesh.Tri(inner(a), inner(next), inner(b));
            a = next;
        } else {
            const size_t previous = (b + n - 1) % n;
            mesh.Tri(inner(a), inner(previous), inner(b));
            b = previous;
        }
    }
}

// Straight edges longer than `longest` pixels cut into equal pieces, each a small triangle to draw.
std::vector<Vector2> Subdivided(const std::vector<Vector2>& closed, float longest) {
    std::vector<Vector2> out;
    for (size_t k = 0; k < closed.size(); ++k) {
        const Vector2 p = closed[k], q = closed[(k + 1) % closed.size()];
        // An edge of 150 pixels with a limit of 64 gives 3 pieces of 50. At least one piece is
        // kept, so each corner stays in the outline; an edge's end is left out because the next
        // edge adds it.
        const int pieces = std::max(1, static_cast<int>(std::ceil((q - p).Length() / longest)));
        for (int s = 0; s < pieces; ++s) out.push_back(p + (q - p) * (float(s) / float(pieces)));
    }
    return out;
}

// Pieces for an arc, in proportion to its share of a full turn: a radius of 50 pixels gives 40 for
// the whole circle and 10 for a quarter. The clamp keeps tiny circles round and huge ones
// affordable; a sliver still gets two.
int SegmentsFor(float radiusPixels, float sweep) {
    const int full = std::clamp(static_cast<int>(radiusPixels * 0.8f), 12, 96);
    return std::max(2, static_cast<int>(std::ceil(full * sweep / (2 * kPi))));
}

// Drops points within 0.05 pixels of the last one kept, then those at the end that meet the first,
// since the outline is closed. Coincident points would make edges without a direction, and so
// without a normal.
void Dedupe(std::vector<Vector2>& pts) {
    std::vector<Vector2> out;
    for (const Vector2& p : pts) {
        if (out.empty() || (p - out.back()).Length() > 0.05f) out.push_back(p);
    }
    while (out.size() > 1 && (out.front() - out.back()).Length() <= 0.05f) out.pop_back();
    pts.swap(out);
}

std::vector<Vector2> RoundedBoxOutline(const Rect& r, float radius, const Affine2& m) {
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) / 2);
    const float radiusPx = radius * m.ScaleFactor();
    // Below half a pixel the arc is a single piece. With radius 0 its two ends coincide and Dedupe
    // merges them, leaving the four plain corners of a box.
    const int segs = radiusPx < 0.5f ? 1 : SegmentsFor(radiusPx, kPi / 2);
    const Vector2 centers[4] = {{r.xMax() - radius, r.yMin() + radius},
                                {r.xMax() - radius, r.yMax() - radius},
                                {r.xMin() + radius, r.yMax() - radius},
                                {r.xMin() + radius, r.yMin() + radius}};
    std::vector<Vector2> pts;
    // Corners run bottom right, top right, top left, bottom left (local y up), each arc starting
    // where the previous one's direction ended; the straight sides are simply the gaps between
    // arcs.
    for (int corner = 0; corner < 4; ++corner) {
        const float start = -kPi / 2 + corner * kPi / 2;
        for (int s = 0; s <= segs; ++s) {
            const float a = start + (kPi / 2) * float(s) / float(segs);
            pts.push_back(m.Apply(centers[corner] + Vector2{std::cos(a), std::sin(a)} * radius));
        }
    }
    Dedupe(pts);
    return pts;
}

// Points of an ellipse arc, clockwise from the top as seen on screen (segs + 1 points).
std::vector<Vector2> Arc(Vector2 c, Vector2 radii, float sweep, const Affine2& m, int segs) {
    std::vector<Vector2> pts;
    for (int s = 0; s <= segs; ++s) {
        const float a = kPi / 2 - sweep * float(s) / float(segs);
        pts.push_back(m.Apply(c + Vector2{std::cos(a) * radii.x, std::sin(a) * radii.y}));
    }
    return pts;
}

void Ring(Mesh& mesh, const Rect& r, float thickness, float sweep, const Affine2& m) {
    const Vector2 c = r.center();
    const Vector2 outer{r.width / 2, r.height / 2};
    // A thickness beyond the radius puts the inner edge on the centre, which makes the ring a full
    // disc.
    const Vector2 inner{std::max(0.0f, outer.x - thickness), std::max(0.0f, outer.y - thickness)};
    const bool closed = sweep >= 2 * kPi - 1e-4f;
    // Both edges get the same points so that they pair up into bands.
    const int segs = SegmentsFor(std::max(outer.x, outer.y) * m.ScaleFactor(), sweep);
    auto outerPts = Arc(c, outer, sweep, m, segs), innerPts = Arc(c, inner, sweep, m, segs);
    // After a full sweep the last point repeats the first; the segment loop wraps round instead.
    if (closed) {
        outerPts.pop_back();
        innerPts.pop_back();
    }
    const Vector2 cp = m.Apply(c);
    const int first = static_cast<int>(mesh.v.size());
    for (size_t k = 0; k < outerPts.size(); ++k) {
        // The feather runs along the line to the centre on both edges, so no corner normals are
        // needed.
        const Vector2 no = Normalized(outerPts[k] - cp) * mesh.feather;
        const Vector2 ni = Normalized(innerPts[k] - cp) * mesh.feather;
        mesh.Add(outerPts[k] + no, mesh.clear);
        mesh.Add(outerPts[k] - no, mesh.solid);
        mesh.Add(innerPts[k] + ni, mesh.solid);
        mesh.Add(innerPts[k] - ni, mesh.clear);
    }
    const size_t n = outerPts.size();
    const size_t segments = closed ? n : n - 1;
    for (size_t k = 0; k < segments; ++k) {
        const int a = first + int(4 * k), b = first + int(4 * ((k + 1) % n));
        // Each point has four vertices from outside in: clear, solid, solid, clear. The three
        // bands between them are the outer fade, the body and the inner fade.
        for (int band = 0; band < 3; ++band) {
            mesh.Tri(a + band, a + band + 1, b + band + 1);
            mesh.Tri(a + band, b + band + 1, b + band);
        }
    }
}

// A triangle's apex in the middle of the top of its rectangle (local y up), its base along the bottom.
std::vector<Vector2> TriangleCorners(const Rect& r, const Affine2& m) {
    return {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMax(), r.yMin()}), m.Apply({r.center().x, r.yMax()})};
}

}  // namespace

// The rectangle's origin stays put: 200 wide filled horizontally to 0.25 leaves 50 from the same
// x. Other methods return it whole.
Rect FilledRect(const Rect& local, FillMethod method, float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (method == FillMethod::Horizontal) return {local.x, local.y, local.width * amount, local.height};
    if (method == FillMethod::Vertical) return {local.x, local.y, local.width, local.height * amount};
    return local;
}

// An empty result can also mean that the fill leaves nothing to draw, not just that the shape is
// no plain polygon.
std::vector<Vector2> ConvexCorners(const DrawCommand& cmd) {
    const bool plain = cmd.shape.kind == ShapeKind::Rect || cmd.shape.kind == ShapeKind::Triangle;
    if (!plain || cmd.shape.softness > 0 || cmd.fillMethod == FillMethod::Radial360) return {};
    const Rect r = FilledRect(cmd.local, cmd.fillMethod, cmd.fillAmount);
    if (r.Empty()) return {};
    const Affine2& m = cmd.toPixels;
    if (cmd.shape.kind == ShapeKind::Triangle) return TriangleCorners(r, m);
    return {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMax(), r.yMin()}), m.Apply({r.xMax(), r.yMax()}),
            m.Apply({r.xMin(), r.yMax()})};
}

void BuildShapeMesh(const DrawCommand& cmd, std::vector<SDL_Vertex>& o_vertices,
                    std::vector<int>& o_indices) {
    // Only alpha differs between the two colours, so the rim fades in opacity and keeps its hue.
    Color clear = cmd.color;
    clear.a = 0;
    const Affine2& m = cmd.toPixels;
    // The feather counts on each side of the edge: 0.5 makes the crisp one-pixel band, and a
    // softness of 8 at scale 1 gives 4.
    Mesh mesh{o_vertices, o_indices, ColorBytes(cmd.color), ColorBytes(clear),
              std::max(0.5f, cmd.shape.softness * m.ScaleFactor() / 2)};
    const bool radial = cmd.fillMethod == FillMethod::Radial360;
    const float sweep = radial ? 2 * kPi * std::clamp(cmd.fillAmount, 0.0f, 1.0f) : 2 * kPi;
    const Rect r = radial ? cmd.local : FilledRect(cmd.local, cmd.fillMethod, cmd.fillAmount);
    if (r.Empty() || sweep <= 0) return;
    switch (cmd.shape.kind) {
        case ShapeKind::None:
            return;
        case ShapeKind::Circle: {
            const bool closed = sweep >= 2 * kPi - 1e-4f;
            const Vector2 radii{r.width / 2, r.height / 2};
            auto rim = Arc(r.center(), radii, sweep, m,
                           SegmentsFor(std::max(radii.x, radii.y) * m.ScaleFactor(), sweep));
            if (closed) rim.pop_back();
            FeatheredFan(mesh, m.Apply(r.center()), rim, closed);
            return;
        }
        case ShapeKind::Ring:
            Ring(mesh, r, cmd.shape.thickness, sweep, m);
            return;
        case ShapeKind::Triangle: {
            // A third of the height above the base is the triangle's centroid, well inside it, as
            // the fan needs.
            FeatheredFan(mesh, m.Apply({r.center().x, r.yMin() + r.height / 3}), TriangleCorners(r, m), true);
            return;
        }
        case ShapeKind::Rect:
        case ShapeKind::RoundedBox: {
            const float radius = cmd.shape.kind == ShapeKind::Rect ? 0 : cmd.shape.radius;
            // The long side's direction in pixels, for the strip to start from. A sharp 200 x 20
            // box at scale 1 has its long sides cut in 4, giving 10 rim points and 8 inner
            // triangles.
            const Vector2 along = r.width >= r.height ? m.ApplyVector({1, 0}) : m.ApplyVector({0, 1});
            FeatheredStrip(mesh, Subdivided(RoundedBoxOutline(r, radius, m), kLongestEdgePixels), along);
            return;
        }
    }
}

}  // namespace gridlark::platform
