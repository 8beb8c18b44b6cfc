#pragma once
// A rewarded-ad button's two looks: a loader while no ad can be shown, the active look (and a
// clickable button) once one can. The check polls the advertising manager once a second; after ten
// failed polls it asks for a rewarded ad and offers the no-video pop-up (once: never a second copy over
// the first), then starts again. A button with a notice of its own shows that instead and waits for
// it; a control that only waits (keepChecking off) drops its loader after the pop-up. The check stops
// when the component is disabled.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace gridlark {

namespace platform {
class GameObject;
class Selectable;
}  // namespace platform

class MultiTargetButton;

class ButtonStatusAd final : public platform::Component {
  public:
    platform::GameObject* _activeGroup = nullptr;
    platform::GameObject* _loaderGroup = nullptr;
    platform::Selectable* _button = nullptr;         // optional: clickable only in the active look
    platform::GameObject* _noVideoNotice = nullptr;  // optional: shown in place of the pop-up
    bool _keepChecking = true;

    // Hides both looks.
    void InitButtonStatus();
    // Starts the check, replacing a running one.
    void CheckButtonStatus();
    void StopCheck() { _buttonStatusHandle.Kill(); }
    bool IsChecking() const { return _buttonStatusHandle.IsRunning(); }
    int RetryCount() const { return _retryCount; }
    void OnDisable() override { StopCheck(); }

    static constexpr int MAX_POLLS = 10;

  private:
    platform::Routine C_CheckButtonStatus();
    void ShowActive(bool p_active);

    int _retryCount = 0;
    platform::RoutineHandle _buttonStatusHandle;
};

// The looks of a video button, made in it: the active look with the label (its key, its size, its right
// edge p_labelRight in from the button's) and the play icon (its centre p_iconRight in), and the loader;
// the returned check switches between them and the button's clicks.
ButtonStatusAd* BuildVideoButtonLooks(MultiTargetButton* p_video, const std::string& p_labelKey,
                                      float p_fontSize, float p_labelRight, float p_iconRight);

}  // namespace gridlark
