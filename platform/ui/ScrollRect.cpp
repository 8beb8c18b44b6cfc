/*
 * Moves a content rectangle behind a view in answer to drags, the wheel and normalized positions,
 * then lets it coast or spring back. Limits are worked out in the view's local space:
 * ContentBounds brings the content there, CalculateOffset tells what correction closes a gap at an
 * edge, and SetContentPosition writes each move and reports it. A drag takes its start in
 * OnBeginDrag and follows the pointer in OnDrag, while LateUpdate gathers a velocity that it
 * spends after OnEndDrag.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/UiChanges.h"
#include "platform/geometry/RectBounds.h"
#include "platform/ui/Canvas.h"

namespace gridlark::platform {
namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Turns a pull past the edge into a smaller one of the same sign that stays below viewSize however
// far the pull goes. In a view of 400, a pull of 100 gives (1 - 1 / 1.1375) * 400, about 48.
float RubberDelta(float overStretching, float viewSize) {
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring toward a target (the usual smooth-damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps omega finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // The step went past the target: land on it and stop, so that the spring does not swing to the
    // other side.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = (output - target) / dt;
    }
    return output;
}

}  // namespace

RectTransform& ScrollRect::View() const { return viewport ? *viewport : rectTransform(); }

Rect ScrollRect::ViewBounds() const { return View().rect(); }

Rect ScrollRect::ContentBounds() const {
    if (!content) return {};
    const Affine2 toView = View().localToWorld().Inverse() * content->localToWorld();
    Rect bounds = TransformedBounds(toView, content->rect());
    const Rect view = ViewBounds();
    // A content smaller than the view sits where its pivot puts it.
    const Vector2 pivot = content->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // Growing a small content to the view's size leaves nothing to scroll on this axis. A
        // content 100 wide with its pivot at 0.5, in a view 300 wide, has an excess of 200: its
        // left edge moves out by 100 and its width becomes 300.
        const float excess = At(view.size(), axis) - At(bounds.size(), axis);
        if (excess <= 0) continue;
        const float pivotShare = axis == 0 ? pivot.x : pivot.y;
        if (axis == 0) {
            bounds.x -= excess * pivotShare;
            bounds.width = view.width;
        } else {
            bounds.y -= excess * pivotShare;
            bounds.height = view.height;
        }
    }
    return bounds;
}

float ScrollRect::NormalizedPosition(int axis) const {
    const Rect view = ViewBounds(), bounds = ContentBounds();
    const float hidden = At(bounds.size(), axis) - At(view.size(), axis);
    // With nothing hidden there is no range to divide by, so the answer is one end or the other.
    if (hidden <= 0.001f) return At(view.min(), axis) > At(bounds.min(), axis) ? 1.0f : 0.0f;
    return (At(view.min(), axis) - At(bounds.min(), axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    if (!content) return;
    const Rect view = ViewBounds(), bounds = ContentBounds();
    const float hidden = At(bounds.size(), axis) - At(view.size(), axis);
    // The inverse of NormalizedPosition: with 600 units hidden, a value of 0.25 wants the
    // content's lower edge 150 below the view's, and the content is shifted by what is missing.
    const float wantedMin = At(view.min(), axis) - value * hidden;
    Vector2 position = content->anchoredPosition();
    At(position, axis) += wantedMin - At(bounds.min(), axis);
    SetContentPosition(position);
    _velocity = {};
}

// Gives the correction to add once the content has moved by delta, which is not applied yet; zero
// means no gap on a scrolling axis. With the view at 0..400 and the content at -150..850, a delta
// of 200 puts the lower edge at 50, so the offset is -50.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted || !content) return offset;
    const Rect view = ViewBounds(), bounds = ContentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if (!AxisOn(axis)) continue;
        const float lo = At(bounds.min(), axis) + At(delta, axis),
                    hi = At(bounds.max(), axis) + At(delta, axis);
        const float minOffset = At(view.min(), axis) - lo, maxOffset = At(view.max(), axis) - hi;
        if (minOffset < -0.001f)
            At(offset, axis) = minOffset;
        else if (maxOffset > 0.001f)
            At(offset, axis) = maxOffset;
    }
    return offset;
}

// Callers make sure content is set. An axis that does not scroll keeps its position, and listeners
// hear only of a position that differs from the current one.
void ScrollRect::SetContentPosition(Vector2 position) {
    if (!horizontal) position.x = content->anchoredPosition().x;
    if (!vertical) position.y = content->anchoredPosition().y;
    if (position == content->anchoredPosition()) return;
    content->SetAnchoredPosition(position);
    onValueChanged.Raise(normalizedPosition());
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    const bool moving = _dragging || _velocity.x != 0 || _velocity.y != 0;
    // At rest, one more pass is made after each UI change, since the content or view may then have
    // another size or place.
    if (!moving && _settledGeneration == UiChanges::Generation()) return;  // idle: nothing to do
    const float dt = Time::unscaledDeltaTime();
    // The spring and the drag velocity both divide by dt.
    if (dt <= 0) return;
    const Vector2 offset = CalculateOffset({});
    if (!_dragging && (offset != Vector2{} || moving)) {
        Vector2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& v = At(_velocity, axis);
            // The spring takes precedence over inertia on an axis that is out of bounds; its
            // target is the position that closes the gap.
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                At(position, axis) =
                    SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // Raising to the power dt makes the slowdown independent of frame rate: at 0.135,
                // half a second keeps about 0.37 of the speed. Below 1 unit a second it stops, or
                // it would never reach zero.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                At(position, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            position += CalculateOffset(position - content->anchoredPosition());
        }
        SetContentPosition(position);
    }
    if (_dragging && inertia) {
        // OnDrag has already moved the content, so its speed is measured from the change since the
        // last pass. Blending evens out jerky input: 8 units in 0.016 s is 500 a second, of which
        // 16% is taken in this pass.
        const Vector2 newVelocity = (content->anchoredPosition() - _previousPosition) / dt;
        _velocity = Vector2::Lerp(_velocity, newVelocity, std::min(1.0f, dt * 10));
    }
    _previousPosition = content->anchoredPosition();
    // The generation is read after the move above, and recorded only with no speed and no gap
    // left; until then another frame is requested.
    if (!_dragging && _velocity == Vector2{} && CalculateOffset({}) == Vector2{}) {
        _settledGeneration = UiChanges::Generation();
    }
    if (!_dragging && _settledGeneration != UiChanges::Generation()) Engine::Current().RequestFrame();
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!content) return;
    _velocity = {};
    // Measured from where the pointer went down, in the view's space, which does not shift with
    // the content.
    Canvas::ScreenPointToLocalPoint(View(), data.pressPosition, _pointerStart);
    _contentStart = content->anchoredPosition();
    _previousPosition = _contentStart;
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!_dragging || !content) return;
    Vector2 cursor;
    if (!Canvas::ScreenPointToLocalPoint(View(), data.position, cursor)) return;
    // Worked out from the drag's start instead of summed step by step, so errors do not build up.
    Vector2 position = _contentStart + (cursor - _pointerStart);
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Rect view = ViewBounds();
        for (int axis = 0; axis < 2; ++axis) {
            // The offset has put the content exactly at the edge; taking off the damped pull lets
            // it follow the pointer part of the way beyond.
            if (At(offset, axis) != 0)
                At(position, axis) -= RubberDelta(At(offset, axis), At(view.size(), axis));
        }
    }
    SetContentPosition(position);
}

// The velocity is kept, for LateUpdate to coast on.
void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!content) return;
    Vector2 delta = data.scrollDelta;
    delta.y *= -1;
    // With one scrolling axis, the stronger of the two wheel directions drives it, so a sideways
    // wheel still scrolls a vertical list.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // The wheel stops at the edge even in Elastic mode, with no overshoot to spring back from.
    if (movementType == MovementType::Clamped || movementType == MovementType::Elastic) {
        position += CalculateOffset(position - content->anchoredPosition());
    }
    SetContentPosition(position);
    _velocity = {};
}

}  // namespace gridlark::platform
