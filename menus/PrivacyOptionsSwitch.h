#pragma once
// An on/off switch: a rounded track with a knob that slides to the right when on.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/TweenHandle.h"
#include "platform/geometry/Vector2.h"

namespace gridlark::platform {
class RectTransform;
}  // namespace gridlark::platform

namespace gridlark {

class SkinModifier;

class PrivacyOptionsSwitch final : public platform::Component {
  public:
    // Set in the scene.
    platform::RectTransform* switchCircleRectTransform = nullptr;
    SkinModifier* switchCircleSkinModifier = nullptr;
    SkinModifier* switchButtonSkinModifier = nullptr;
    platform::Event<bool> _OnSwitch;

    bool Status() const { return _currentStatus; }
    void InitSwitch(bool p_InitStatus);
    void UpdateSwitchUI(bool p_state, bool p_PlayAnim);
    void Button_Switch();

  private:
    bool _currentStatus = false;
    platform::Vector2 _onPositionvector2{72, 0};
    platform::Vector2 _offPositionvector2{-72, 0};
    platform::TweenHandle _knobTween;
};

}  // namespace gridlark
