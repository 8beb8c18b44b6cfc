#pragma once
// One on/off row of the settings screen, bound to one stored option: it draws the option's value (the
// knob right and the accent colour when on) and flips it through the option's own switch, which saves,
// announces and reports it.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/TweenHandle.h"
#include "platform/geometry/Vector2.h"

namespace gridlark::platform {
class RectTransform;
}

namespace gridlark {

class SkinModifier;

enum class E_SwitchType : int32_t {
    soundEffects = 0,
    timer = 1,
    displayExperience = 2,
    mistakeLimit = 3,
    hideUsedNumbers = 4,
    highlightAreas = 5,
    HighlightIdenticalNumbers = 6,
    autoRemoveNotes = 7,
    darkMode = 8,
    vibrations = 9,
    lightningMode = 10,
    magicNote = 11,
    pushNotifications = 12,
    automaticAutoComplete = 13,
    sudokuStreakCounter = 14,
    displayScore = 92,
};

class SettingsSwitchController final : public platform::Component {
  public:
    // Set in the scene.
    E_SwitchType switchType = E_SwitchType::soundEffects;
    platform::RectTransform* switchCircleRectTransform = nullptr;
    SkinModifier* switchCircleSkinModifier = nullptr;
    SkinModifier* switchButtonSkinModifier = nullptr;

    static constexpr platform::Vector2 _onPositionvector2{72, 0};
    static constexpr platform::Vector2 _offPositionvector2{-72, 0};

    // The stored value of a switch.
    static bool Value(E_SwitchType p_type);

    // Draws the stored value without animation.
    void InitSwitchButton();
    // The row's button: flips the option and draws the new value with animation.
    void SwitchBehaviourButton();
    // Redraws the push switch from the store, animated.
    void UpdateNotificationSwitchUI();
    void UpdateSwitchUI(bool p_state, bool p_playAnim);
    bool IsDrawnOn() const { return _drawnOn; }

  private:
    platform::TweenHandle _knob;
    bool _drawnOn = false;
};

}  // namespace gridlark
