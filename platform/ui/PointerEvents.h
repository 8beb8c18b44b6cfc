#pragma once
// Pointer event data and the handler interfaces a component implements to receive them. The event
// system sends each event to the first object, from the hit one upwards, with a handler for it.
#include "platform/geometry/Vector2.h"

namespace gridlark::platform {

class GameObject;

struct PointerEventData {
    int pointerId = 0;  // -1 the mouse, else a finger
    Vector2 position;   // screen pixels, origin top-left
    Vector2 pressPosition;
    Vector2 delta;                       // since the last event, pixels
    Vector2 scrollDelta;                 // wheel steps (y > 0: away from the player)
    GameObject* pointerEnter = nullptr;  // the object under the pointer
    GameObject* pointerPress = nullptr;  // the object that took the press
    GameObject* pointerDrag = nullptr;   // the object being dragged
    bool dragging = false;
    bool eligibleForClick = false;
    bool used = false;
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};
struct ISelectHandler {
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
struct IDeselectHandler {
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace gridlark::platform
