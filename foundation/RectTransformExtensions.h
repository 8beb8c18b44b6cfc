#pragma once
// Edge setters of a rectangle, each given as the distance of that edge inside its anchors, a stretch
// over the whole parent, and a move that keeps a rectangle inside another one.
#include <algorithm>

#include "platform/core/RectTransform.h"

namespace gridlark::RectTransformExtensions {

inline void SetLeft(platform::RectTransform& p_rect, float p_value) {
    p_rect.SetOffsetMin({p_value, p_rect.offsetMin().y});
}

inline void SetRight(platform::RectTransform& p_rect, float p_value) {
    p_rect.SetOffsetMax({-p_value, p_rect.offsetMax().y});
}

inline void SetTop(platform::RectTransform& p_rect, float p_value) {
    p_rect.SetOffsetMax({p_rect.offsetMax().x, -p_value});
}

inline void SetBottom(platform::RectTransform& p_rect, float p_value) {
    p_rect.SetOffsetMin({p_rect.offsetMin().x, p_value});
}

inline void Stretch(platform::RectTransform& p_rect) { p_rect.Stretch(); }

// Our canvases are flat and draw in hierarchy order, as a screen-space canvas does whatever the depth of
// its elements: a z position would change neither place nor order, so it is dropped and the stretch is
// the plain one.
inline void StretchWithZPos(platform::RectTransform& p_rect, float /*p_z*/) { p_rect.Stretch(); }

// Moves the rectangle (by its anchored position) the least that brings it inside the bounds' rectangle
// less the margin, centred across where it is larger. Neither may be rotated.
inline void KeepInside(platform::RectTransform& p_rect, const platform::RectTransform& p_bounds,
                       float p_margin) {
    const platform::Rect bounds = p_bounds.rect();
    platform::Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const platform::Vector2 corner : p_rect.GetWorldCorners()) {
        const platform::Vector2 p = p_bounds.InverseTransformPoint(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const auto shift = [p_margin](float p_lo, float p_hi, float p_min, float p_max) {
        p_min += p_margin;
        p_max -= p_margin;
        if (p_hi - p_lo > p_max - p_min) return (p_min + p_max - p_lo - p_hi) / 2;
        return p_lo < p_min ? p_min - p_lo : (p_hi > p_max ? p_max - p_hi : 0.0f);
    };
    const platform::Vector2 move{shift(lo.x, hi.x, bounds.xMin(), bounds.xMax()),
                                 shift(lo.y, hi.y, bounds.yMin(), bounds.yMax())};
    if (move.x == 0 && move.y == 0) return;
    // The move in the bounds' space, turned into the rectangle's parent's.
    const platform::RectTransform* parent = p_rect.parent();
    platform::Vector2 local = move;
    if (parent) {
        const platform::Vector2 from = p_bounds.TransformPoint(lo), to = p_bounds.TransformPoint(lo + move);
        local = parent->InverseTransformPoint(to) - parent->InverseTransformPoint(from);
    }
    p_rect.SetAnchoredPosition(p_rect.anchoredPosition() + local);
}

}  // namespace gridlark::RectTransformExtensions
