/*
 * Compares a rectangle's left and right edges with those of the visible screen, in the canvas's
 * world units, and gives the sideways move that corrects it.
 */
#include "foundation/UIExtensions.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Canvas.h"

namespace gridlark {

using platform::Vector2;

bool UIExtensions::IsInsideScreenHorizontal(const platform::RectTransform& p_rect, Vector2& o_offset) {
    o_offset = {0, 0};
    const platform::Canvas* root = platform::Canvas::RootOf(p_rect.gameObject());
    if (!root) {
        platform::Log::Warningf("[UIExtensions] {} lies on no canvas; taken as inside the screen",
                                p_rect.gameObject()->name());
        return true;
    }
    const auto corners = p_rect.GetWorldCorners();
    const float left = corners[0].x, right = corners[3].x;
    // The screen is the part its canvas covers (a wide window shows the game in a centred column).
    const platform::Rect view = root->ScreenViewport();
    const float screenLeft = root->ScreenToCanvas({view.xMin(), 0}).x;
    const float screenRight = root->ScreenToCanvas({view.xMax(), 0}).x;
    // With a screen from 0 to 100, a rectangle from -10 to 20 gets 10. One from -10 to 130 gets 10
    // here, then -30 from the next line, which lines up its right edge.
    if (left <= screenLeft) o_offset.x = screenLeft - left;
    if (right >= screenRight) o_offset.x = screenRight - right;
    return left >= screenLeft && right <= screenRight;
}

}  // namespace gridlark
