#pragma once
// Overrides of the sizes a layout group reads from an object (negative: not set), or its exclusion.
#include "platform/core/Component.h"
#include "platform/geometry/Vector2.h"

namespace gridlark::platform {

class LayoutElement final : public Component {
  public:
    float minWidth() const { return _min.x; }
    float minHeight() const { return _min.y; }
    float preferredWidth() const { return _preferred.x; }
    float preferredHeight() const { return _preferred.y; }
    float flexibleWidth() const { return _flexible.x; }
    float flexibleHeight() const { return _flexible.y; }
    bool ignoreLayout() const { return _ignoreLayout; }
    void SetMinWidth(float v) { Change(_min.x, v); }
    void SetMinHeight(float v) { Change(_min.y, v); }
    void SetPreferredWidth(float v) { Change(_preferred.x, v); }
    void SetPreferredHeight(float v) { Change(_preferred.y, v); }
    void SetFlexibleWidth(float v) { Change(_flexible.x, v); }
    void SetFlexibleHeight(float v) { Change(_flexible.y, v); }
    void SetIgnoreLayout(bool on);

    float Min(int axis) const { return axis == 0 ? _min.x : _min.y; }
    float Preferred(int axis) const { return axis == 0 ? _preferred.x : _preferred.y; }
    float Flexible(int axis) const { return axis == 0 ? _flexible.x : _flexible.y; }

    void OnEnable() override;
    void OnDisable() override;
    ~LayoutElement() override;
    // The enabled element of an active object, found without scanning its components.
    static LayoutElement* ActiveOn(const GameObject* object);

  private:
    void Change(float& field, float value);
    Vector2 _min{-1, -1}, _preferred{-1, -1}, _flexible{-1, -1};
    bool _ignoreLayout = false;
};

}  // namespace gridlark::platform
