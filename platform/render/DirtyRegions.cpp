#include "platform/render/DirtyRegions.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace gridlark::platform {
namespace {

// How far ahead the comparison looks for the item it lost step with (items put in or taken out).
constexpr size_t kLookahead = 48;
// Joining two rectangles pays while their union adds no more pixels than one more pass over the list
// costs.
constexpr int64_t kPassCost = 64 * 64;

int64_t Area(const SDL_Rect& r) { return int64_t(r.w) * int64_t(r.h); }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

int64_t Waste(const SDL_Rect& a, const SDL_Rect& b) { return Area(Union(a, b)) - Area(a) - Area(b); }

SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r;
    return SDL_IntersectRect(&a, &b, &r) ? r : SDL_Rect{0, 0, 0, 0};
}

// Both draw the same pixels: equal but for colour differences below one 8-bit level, or both too faint
// to draw.
bool SamePixels(const DrawCommand& a, const DrawCommand& b) {
    const bool none = DrawsNothing(a);
    if (none || DrawsNothing(b)) return none == DrawsNothing(b);
    if (a.color == b.color) return a == b;
    // Where they lie first: most commands that differ have moved (confetti), which is cheaper to see.
    if (a.toPixels != b.toPixels || a.local != b.local || a.surface != b.surface) return false;
    const SDL_Color ca = ColorBytes(a.color), cb = ColorBytes(b.color);
    if (ca.r != cb.r || ca.g != cb.g || ca.b != cb.b || ca.a != cb.a) return false;
    DrawCommand same = b;
    same.color = a.color;
    return a == same;
}

}  // namespace

SDL_Color ColorBytes(Color c) {
    // Rounded half up in double, where a float's product with 255 plus a half is exact: lround's result
    // without its call, which every comparison of two lists pays for each colour. A NaN gives 0.
    auto byte = [](float v) {
        const float clamped = v > 0 ? (v < 1 ? v : 1.0f) : 0.0f;
        return static_cast<Uint8>(double(clamped * 255) + 0.5);
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// The alpha byte rounds to 0 (and so does a NaN's).
bool DrawsNothing(const DrawCommand& cmd) { return !(cmd.color.a * 255 >= 0.5f); }

SDL_Rect CommandBounds(const DrawCommand& cmd, const SDL_Rect& screen) {
    if (DrawsNothing(cmd)) return {0, 0, 0, 0};
    const Rect& l = cmd.local;
    const Affine2& m = cmd.toPixels;
    const Vector2 corners[4] = {m.Apply(l.min()), m.Apply({l.xMax(), l.yMin()}), m.Apply(l.max()),
                                m.Apply({l.xMin(), l.yMax()})};
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) || !std::isfinite(hi.y))
        return screen;
    // Antialiased rims and soft edges reach past the outline, whole-pixel rounding a little further.
    const float margin = 2 + (cmd.surface ? 0 : std::max(1.0f, cmd.shape.softness * m.ScaleFactor()));
    SDL_Rect r = Intersection(
        CoveringPixels(Rect::MinMax(lo.x - margin, lo.y - margin, hi.x + margin, hi.y + margin)), screen);
    if (cmd.clipped) r = Intersection(r, CoveringPixels(cmd.clip));
    return r;
}

SDL_Rect SurelyOpaque(const DrawCommand& cmd) {
    const SDL_Rect none{0, 0, 0, 0};
    const ShapeKind kind = cmd.shape.kind;
    const Affine2& m = cmd.toPixels;
    if (cmd.surface || (kind != ShapeKind::Rect && kind != ShapeKind::RoundedBox) || cmd.fillAmount < 1 ||
        ColorBytes(cmd.color).a != 255 || !m.IsAxisAligned())
        return none;
    const Vector2 a = m.Apply(cmd.local.min()), b = m.Apply(cmd.local.max());
    const float scale = std::min(std::fabs(m.a), std::fabs(m.d));
    // Clear of the corners, of the blurred edge and of a pixel of antialiasing and rounding each side.
    const float inset = (kind == ShapeKind::RoundedBox ? cmd.shape.radius : 0) * scale +
                        std::max(0.0f, cmd.shape.softness) * scale + 2;
    const float x0 = std::ceil(std::min(a.x, b.x) + inset), x1 = std::floor(std::max(a.x, b.x) - inset);
    const float y0 = std::ceil(std::min(a.y, b.y) + inset), y1 = std::floor(std::max(a.y, b.y) - inset);
    if (!(x1 > x0 && y1 > y0) || !std::isfinite(x1 - x0) || !std::isfinite(y1 - y0)) return none;
    SDL_Rect r = CoveringPixels(Rect::MinMax(x0, y0, x1, y1));
    if (cmd.clipped) {
        const Rect& c = cmd.clip;
        r = Intersection(r, CoveringPixels(Rect::MinMax(std::ceil(c.xMin()), std::ceil(c.yMin()),
                                                        std::floor(c.xMax()), std::floor(c.yMax()))));
    }
    return r;
}

SDL_Rect CoveringPixels(const Rect& r) {
    // Far outside any surface is as good as the edge, and keeps the casts in range.
    auto whole = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
    const int x0 = whole(std::floor(r.xMin())), y0 = whole(std::floor(r.yMin()));
    const int x1 = whole(std::ceil(r.xMax())), y1 = whole(std::ceil(r.yMax()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void DirtyRegions::Update(const DrawList& list, int width, int height) {
    const SDL_Rect screen{0, 0, width, height};
    std::swap(_previousBounds, _bounds);
    std::swap(_previousCovers, _covers);
    _bounds.clear();
    _covers.found = false;
    for (const DrawCommand& cmd : list.commands) _bounds.push_back(CommandBounds(cmd, screen));
    _rects.clear();
    _full = _invalid || width != _width || height != _height || !(list.clearColor == _previousClear);
    if (!_full) Compare(list);
    if (!_full) CapCount();
    if (_full) _rects.assign(1, screen);
    _invalid = false;
    _width = width;
    _height = height;
    _previousClear = list.clearColor;
    _previous = list.commands;
}

int64_t DirtyRegions::area() const {
    int64_t sum = 0;
    for (const SDL_Rect& r : _rects) sum += Area(r);
    return sum;
}

void DirtyRegions::Compare(const DrawList& list) {
    const std::vector<DrawCommand>& now = list.commands;
    size_t i = 0, j = 0;
    while (!_full && i < _previous.size() && j < now.size()) {
        if (SamePixels(_previous[i], now[j])) {
            ++i, ++j;
            continue;
        }
        // The nearest item the two lists share again: old items taken out, or new ones put in; else
        // this item changed in place.
        size_t skipOld = 1, skipNew = 1;
        for (size_t d = 1; d <= kLookahead; ++d) {
            if (i + d < _previous.size() && SamePixels(_previous[i + d], now[j])) {
                skipOld = d, skipNew = 0;
                break;
            }
            if (j + d < now.size() && SamePixels(_previous[i], now[j + d])) {
                skipOld = 0, skipNew = d;
                break;
            }
        }
        for (; skipOld > 0; --skipOld, ++i)
            AddUnlessHidden(_previousBounds[i], i, _previous, _previousCovers);
        for (; skipNew > 0; --skipNew, ++j) AddUnlessHidden(_bounds[j], j, now, _covers);
    }
    for (; !_full && i < _previous.size(); ++i)
        AddUnlessHidden(_previousBounds[i], i, _previous, _previousCovers);
    for (; !_full && j < now.size(); ++j) AddUnlessHidden(_bounds[j], j, now, _covers);
}

void DirtyRegions::AddUnlessHidden(const SDL_Rect& r, size_t index, const std::vector<DrawCommand>& commands,
                                   Covers& covers) {
    if (!covers.found) {
        covers.list.clear();
        for (size_t i = 0; i < commands.size(); ++i) {
            const SDL_Rect cover = SurelyOpaque(commands[i]);
            if (Area(cover) >= kMinCoverPixels) covers.list.push_back({i, cover});
        }
        covers.found = true;
    }
    // Its pixels show the cover in that frame; where the cover changes or goes, its own bounds are added.
    for (auto it = covers.list.rbegin(); it != covers.list.rend() && it->index > index; ++it) {
        SDL_Rect inside;
        if (SDL_IntersectRect(&r, &it->pixels, &inside) && SDL_RectEquals(&inside, &r)) return;
    }
    Add(r);
}

void DirtyRegions::Add(const SDL_Rect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    SDL_Rect joined = r;
    for (size_t k = 0; k < _rects.size();) {
        if (Waste(_rects[k], joined) <= kPassCost) {
            joined = Union(_rects[k], joined);
            _rects.erase(_rects.begin() + static_cast<std::ptrdiff_t>(k));
            k = 0;
        } else {
            ++k;
        }
    }
    _rects.push_back(joined);
    if (double(area()) > kFullShare * double(_width) * double(_height)) _full = true;
}

void DirtyRegions::CapCount() {
    while (!_full && _rects.size() > kMaxRects) {
        size_t best = 0, other = 1;
        for (size_t a = 0; a < _rects.size(); ++a) {
            for (size_t b = a + 1; b < _rects.size(); ++b) {
                if (Waste(_rects[a], _rects[b]) < Waste(_rects[best], _rects[other])) best = a, other = b;
            }
        }
        const SDL_Rect joined = Union(_rects[best], _rects[other]);
        _rects.erase(_rects.begin() + static_cast<std::ptrdiff_t>(other));
        _rects.erase(_rects.begin() + static_cast<std::ptrdiff_t>(best));
        Add(joined);
    }
}

}  // namespace gridlark::platform
