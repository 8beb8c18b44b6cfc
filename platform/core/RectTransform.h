#pragma once
// The placement of a GameObject in its parent's rectangle (anchors, pivot, position, size), in the
// reference units of the canvas (1080 x 1920 portrait). World space is the root canvas's space: units,
// origin at its bottom-left corner, y upwards. Setters that change a value ask for a new layout and
// render; reading the rect or world corners computes them once after a change of this transform or of
// one above it, so a moving element costs only its own subtree.
#include <array>
#include <cstdint>

#include "platform/geometry/Rect.h"
#include "platform/geometry/Vector2.h"

namespace gridlark::platform {

class GameObject;

class RectTransform {
  public:
    explicit RectTransform(GameObject* owner);
    ~RectTransform();
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;
    GameObject* gameObject() const { return _owner; }
    RectTransform* parent() const;

    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 anchoredPosition() const { return _anchoredPosition; }
    Vector2 sizeDelta() const { return _sizeDelta; }
    Vector2 localScale() const { return _localScale; }
    float rotation() const { return _rotation; }  // degrees, counter-clockwise
    // Edges relative to the anchors: bottom-left and top-right corner offsets.
    Vector2 offsetMin() const {
        return _anchoredPosition - Vector2{_sizeDelta.x * _pivot.x, _sizeDelta.y * _pivot.y};
    }
    Vector2 offsetMax() const {
        return _anchoredPosition + Vector2{_sizeDelta.x * (1 - _pivot.x), _sizeDelta.y * (1 - _pivot.y)};
    }

    void SetAnchorMin(Vector2 v) { Change(_anchorMin, v); }
    void SetAnchorMax(Vector2 v) { Change(_anchorMax, v); }
    void SetAnchors(Vector2 min, Vector2 max) { SetAnchorMin(min), SetAnchorMax(max); }
    void SetPivot(Vector2 v) { Change(_pivot, v); }
    void SetAnchoredPosition(Vector2 v) { Change(_anchoredPosition, v); }
    void SetSizeDelta(Vector2 v) { Change(_sizeDelta, v); }
    void SetLocalScale(Vector2 v) { Change(_localScale, v); }
    void SetRotation(float degrees) { Change(_rotation, degrees); }
    void SetOffsetMin(Vector2 v);  // moves the bottom-left edges, keeping the top-right ones
    void SetOffsetMax(Vector2 v);  // moves the top-right edges, keeping the bottom-left ones
    // Width or height as laid out, keeping the pivot in place (the anchors' span is kept).
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Anchors (0,0)-(1,1), all offsets 0, scale 1, pivot centred: fills the parent.
    void Stretch();

    // The rectangle in local space (relative to the pivot).
    Rect rect() const;
    // Local space -> world (root canvas units).
    const Affine2& localToWorld() const;
    Vector2 TransformPoint(Vector2 local) const { return localToWorld().Apply(local); }
    Vector2 InverseTransformPoint(Vector2 world) const { return localToWorld().Inverse().Apply(world); }
    Vector2 position() const { return TransformPoint({0, 0}); }  // the pivot in world space
    // Bottom-left, top-left, top-right, bottom-right, in world space.
    std::array<Vector2, 4> GetWorldCorners() const;

    // Called by the scene tree when this object moved to another parent.
    void ParentChanged();
    // This rect and those below it are worked out again when next read. A stale transform has only
    // stale ones below it (a refresh works out the parents first), so marking stops at a stale one.
    void MarkStale();
    // Rects worked out so far, for tests that count the work of a frame.
    static int64_t refreshCount() { return _refreshCount; }
    // Transforms marked stale so far: while it stays the same, no rect or world transform has changed.
    static uint64_t staleMarks() { return _staleMarks; }

  private:
    template <class T>
    void Change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        Moved();
    }
    void Moved();
    void Refresh() const;

    GameObject* _owner;
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0, 0};
    Vector2 _sizeDelta{100, 100};
    Vector2 _localScale{1, 1};
    float _rotation = 0;

    mutable bool _stale = true;
    static inline int64_t _refreshCount = 0;
    static inline uint64_t _staleMarks = 0;
    mutable Rect _rect;
    mutable Affine2 _localToWorld;
};

}  // namespace gridlark::platform
