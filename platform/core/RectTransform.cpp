/*
 * Works out a rectangle and its world transform from anchors, pivot, offsets and the parent's own
 * result. Setters only mark the transform and its descendants stale; the first read afterwards
 * refreshes the ancestors that need it, then this one, and caches the result.
 */
#include "platform/core/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/core/UiChanges.h"

namespace gridlark::platform {

RectTransform::RectTransform(GameObject* owner) : _owner(owner) { UiChanges::Bump(); }
RectTransform::~RectTransform() { UiChanges::Bump(); }

RectTransform* RectTransform::parent() const {
    GameObject* p = _owner ? _owner->parent() : nullptr;
    return p ? &p->rectTransform() : nullptr;
}

void RectTransform::ParentChanged() {
    MarkStale();
    UiChanges::Bump();
}

void RectTransform::Moved() {
    MarkStale();
    UiChanges::BumpLayout();
}

void RectTransform::MarkStale() {
    if (_stale) return;
    _stale = true;
    // Counts only transforms that turn from fresh to stale; repeated changes before the next read
    // add nothing.
    ++_staleMarks;
    for (size_t i = 0; i < _owner->childCount(); ++i) _owner->GetChild(i)->rectTransform().MarkStale();
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // Taken before the setters, since offsetMin() depends on both fields they change. With size
    // 100, pivot 0.5 and position 0, moving the left edge from -50 to -30 gives delta 20, size 80
    // and position 10; the right edge stays at 10 + 40 = 50.
    const Vector2 delta = v - offsetMin();
    SetSizeDelta(_sizeDelta - delta);
    SetAnchoredPosition(_anchoredPosition + Vector2{delta.x * (1 - _pivot.x), delta.y * (1 - _pivot.y)});
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 delta = v - offsetMax();
    SetSizeDelta(_sizeDelta + delta);
    // The centre moves by the pivot's share of the growth: with pivot 0.5, 20 more on the right
    // shifts the position by 10 and the left edge stays.
    SetAnchoredPosition(_anchoredPosition + Vector2{delta.x * _pivot.x, delta.y * _pivot.y});
}

// Solves the size formula of Refresh for the size delta: in a parent 1080 wide with anchors 0 and
// 1, a width of 1000 needs -80. Axis 0 is the width, any other value the height.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const RectTransform* p = parent();
    const Vector2 parentSize = p ? p->rect().size() : Vector2{};
    Vector2 delta = _sizeDelta;
    if (axis == 0) {
        delta.x = size - parentSize.x * (_anchorMax.x - _anchorMin.x);
    } else {
        delta.y = size - parentSize.y * (_anchorMax.y - _anchorMin.y);
    }
    SetSizeDelta(delta);
}

// The rotation is left as it was.
void RectTransform::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    SetPivot({0.5f, 0.5f});
    SetAnchoredPosition({0, 0});
    SetSizeDelta({0, 0});
    SetLocalScale({1, 1});
}

void RectTransform::Refresh() const {
    if (!_stale) return;
    Rect parentRect;
    Affine2 parentToWorld;
    if (const RectTransform* p = parent()) {
        // Reading the parent refreshes it first if it is stale, and so on up to the root.
        parentRect = p->rect();
        parentToWorld = p->localToWorld();
    }
    const Vector2 anchorLo =
        parentRect.min() + Vector2{parentRect.width * _anchorMin.x, parentRect.height * _anchorMin.y};
    const Vector2 anchorHi =
        parentRect.min() + Vector2{parentRect.width * _anchorMax.x, parentRect.height * _anchorMax.y};
    // The anchors' span plus the size delta: anchors both at 0.5 span nothing, so a delta of 100
    // is the full width.
    const Vector2 size = (anchorHi - anchorLo) + _sizeDelta;
    // The anchored position is measured from this point, which lies in the anchors' span at the
    // pivot's fraction.
    const Vector2 anchorRef{anchorLo.x + (anchorHi.x - anchorLo.x) * _pivot.x,
                            anchorLo.y + (anchorHi.y - anchorLo.y) * _pivot.y};
    // Puts the pivot at local (0, 0), so rotation and scale turn and grow the rectangle around it.
    // A width of 100 with pivot 0.5 runs from -50 to 50.
    _rect = {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    // The parent's transform stands on the left, so a point is placed in the parent's space first
    // and in the world after that.
    _localToWorld = parentToWorld * Affine2::TRS(anchorRef + _anchoredPosition, _rotation, _localScale);
    _stale = false;
    ++_refreshCount;
}

Rect RectTransform::rect() const {
    Refresh();
    return _rect;
}

const Affine2& RectTransform::localToWorld() const {
    Refresh();
    return _localToWorld;
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Affine2& m = localToWorld();
    return {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMin(), r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
            m.Apply({r.xMax(), r.yMin()})};
}

}  // namespace gridlark::platform
