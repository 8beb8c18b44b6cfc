#pragma once
// Boxes around rectangles: the smallest axis-aligned rectangle that holds others.
#include <algorithm>

#include "platform/geometry/Rect.h"

namespace gridlark::platform {

inline Rect Union(const Rect& p_a, const Rect& p_b) {
    return Rect::MinMax(std::min(p_a.xMin(), p_b.xMin()), std::min(p_a.yMin(), p_b.yMin()),
                        std::max(p_a.xMax(), p_b.xMax()), std::max(p_a.yMax(), p_b.yMax()));
}

// The box around a rectangle carried by a transform (turned, mirrored or sheared alike).
inline Rect TransformedBounds(const Affine2& p_transform, const Rect& p_rect) {
    const Vector2 corners[] = {
        p_transform.Apply(p_rect.min()), p_transform.Apply({p_rect.xMax(), p_rect.yMin()}),
        p_transform.Apply(p_rect.max()), p_transform.Apply({p_rect.xMin(), p_rect.yMax()})};
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

}  // namespace gridlark::platform
