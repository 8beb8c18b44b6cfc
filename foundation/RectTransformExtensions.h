#pragma once
// Edge setters of a rectangle, each given as the distance of that edge inside its anchors, and a
// stretch over the whole parent.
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

}  // namespace gridlark::RectTransformExtensions
