#pragma once
// The sliding switch under the board that turns the engine's lightning input mode on and off. It follows
// the engine's announcement, so it also moves when the mode changes elsewhere.
#include "platform/core/Component.h"

namespace gridlark::platform {
class RectTransform;
}

namespace gridlark {

class SkinModifier;

class LightningModeSwitch final : public platform::Component {
  public:
    static constexpr const char* TWEEN_ID = "ligthningModeSwitchSlide";
    static constexpr float ON_SWITCH_POS = 38;

    // Set in the scene.
    platform::RectTransform* _switchSlider = nullptr;
    SkinModifier* _backgroundSkin = nullptr;
    SkinModifier* _sliderSkin = nullptr;
    SkinModifier* _iconSkin = nullptr;

    void Awake() override;
    void ButtonLightningModeSwitch();
    // The state at board start, without a slide.
    void ForceSwitchStatus(bool p_on);
    // The player's switch: the knob slides.
    void ChangeSwitch(bool p_on);
};

}  // namespace gridlark
