#pragma once
// A viewport over a larger content rectangle, moved by dragging (with inertia and an elastic edge) and
// by the mouse wheel. Normalized positions run 0..1: 0 is the bottom (left), 1 the top (right).
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/geometry/Rect.h"
#include "platform/ui/PointerEvents.h"

namespace gridlark::platform {

class RectTransform;

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    enum class MovementType : int32_t { Unrestricted, Elastic, Clamped };

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // its own rectangle when null
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to settle back inside
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 120;    // units per wheel step

    Vector2 velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }
    bool isDragging() const { return _dragging; }

    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetNormalizedPosition(Vector2 p) {
        SetNormalizedPosition(p.x, 0);
        SetNormalizedPosition(p.y, 1);
    }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    Event<Vector2> onValueChanged;  // the normalized position

    void LateUpdate() override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

  private:
    RectTransform& View() const;
    Rect ViewBounds() const;
    Rect ContentBounds() const;  // in the viewport's space, grown to the view when smaller
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 position);
    bool AxisOn(int axis) const { return axis == 0 ? horizontal : vertical; }

    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStart, _contentStart, _previousPosition;
    uint64_t _settledGeneration = 0;
};

}  // namespace gridlark::platform
