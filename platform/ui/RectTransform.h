#pragma once
// The placement of a GameObject in its parent's rectangle (anchors, pivot, position, size), in the
// reference units of the canvas (1080 x 1920 portrait).
#include "platform/ui/Vector2.h"

namespace gridlark::platform {

class GameObject;

class RectTransform {
public:
    explicit RectTransform(GameObject* owner) : _owner(owner) {}
    GameObject* gameObject() const { return _owner; }

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
    Vector2 localScale{1, 1};
    float rotation = 0;  // degrees, counter-clockwise

private:
    GameObject* _owner;
};

}  // namespace gridlark::platform
