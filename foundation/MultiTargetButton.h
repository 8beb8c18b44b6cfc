#pragma once
// The app's usual button: tints several images and fades several labels with its state, and with its
// companion configuration plays a press effect and a tap sound and locks itself for a moment after a
// click, so a double tap fires once. The lock is a flag of its own: a handler that switches the button
// off during the click keeps it off when the lock ends.
#include <string>
#include <vector>

#include "foundation/AudioManager.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"
#include "platform/ui/Button.h"

namespace gridlark {

namespace platform {
class Image;
class Text;
}  // namespace platform

class MultiTargetButtonConfigs;

class MultiTargetButton final : public platform::Button {
  public:
    MultiTargetButtonConfigs* targetConfigs = nullptr;

    void Awake() override;
    // Interactable by its own flag and its canvas groups, and not locked after a click.
    bool IsInteractable() const override;
    void OnPointerClick(platform::PointerEventData& data) override;
    void OnPointerDown(platform::PointerEventData& data) override;
    void OnPointerUp(platform::PointerEventData& data) override;
    void OnDeselect() override;
    // Shows the state again (after the lock starts or ends).
    void Refresh() { EvaluateAndTransition(false); }

  protected:
    void DoStateTransition(platform::SelectionState p_state, bool p_instant) override;
};

class MultiTargetButtonConfigs final : public platform::Component {
  public:
    enum class E_ButtonEffects : int32_t { None = 0, Pressed = 1, Bounce = 2, ShrinkHorizontal = 3 };
    static constexpr float TWEEN_ANIM_TIME = 0.04f;

    E_ButtonEffects pressEffect = E_ButtonEffects::Pressed;
    E_AudioClipType tapSound = E_AudioClipType::sfx_tap_button;
    float disableTimeAfterClick = 0.5f;  // 0 switches the lock off
    std::vector<platform::Image*> targetImageList;
    std::vector<platform::Text*> targetTextList;

    void Awake() override;
    bool IsLocked() const { return _locked; }
    // Plays the sound and starts the lock; only for a click the button took.
    void Clicked();
    void DisableButtonAfterClick();
    void PlayPressEffect(bool p_pressed);

  private:
    platform::Routine C_DisableButton();

    MultiTargetButton* _buttonComponent = nullptr;
    platform::RoutineHandle _disableButtonHandle;
    std::string _tweenID;
    bool _locked = false;
};

// A button with its configuration on an existing face image; the face is its first tinted image.
MultiTargetButton* MakeMultiTargetButton(platform::Image* p_face);

}  // namespace gridlark
