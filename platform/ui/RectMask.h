#pragma once
// Clips everything drawn below it to its rectangle (its screen bounds), and keeps pointer hits outside
// the rectangle from reaching what lies below it.
#include "platform/core/Component.h"

namespace gridlark::platform {

class RectMask final : public Component {
  public:
    UiRole uiRole() const override { return UiRole::Mask; }
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace gridlark::platform
