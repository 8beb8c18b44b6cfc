#pragma once
// Checks of where a rectangle lies on the screen, for views that keep a floating label on screen.
#include "platform/geometry/Vector2.h"

namespace gridlark {

namespace platform {
class RectTransform;
}

class UIExtensions {
  public:
    // True when the rectangle lies horizontally inside the screen (touching an edge counts as inside);
    // o_offset is the move, in world units, that brings it back in (the right edge wins when both
    // stick out), zero when it is inside.
    static bool IsInsideScreenHorizontal(const platform::RectTransform& p_rect, platform::Vector2& o_offset);
};

}  // namespace gridlark
