#pragma once
// Where an object lands on the screen, for layout tests: its rectangle in screen pixels, y down.
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Canvas.h"

namespace gridlark::testing {

struct ScreenBox {
    float left, top, right, bottom;

    bool Overlaps(const ScreenBox& p_other) const {
        return left < p_other.right - 1 && p_other.left < right - 1 && top < p_other.bottom - 1 &&
               p_other.top < bottom - 1;
    }
};

inline ScreenBox ScreenBoxOf(platform::GameObject* p_object) {
    const platform::Canvas* root = platform::Canvas::RootOf(p_object);
    ScreenBox box{1e9f, 1e9f, -1e9f, -1e9f};
    for (platform::Vector2 corner : p_object->rectTransform().GetWorldCorners()) {
        const platform::Vector2 p = root->CanvasToScreen(corner);
        box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
               std::max(box.bottom, p.y)};
    }
    return box;
}

}  // namespace gridlark::testing
