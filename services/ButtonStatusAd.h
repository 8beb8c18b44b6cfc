#pragma once
// A rewarded-ad button's two looks: a loader while no ad can be shown, the active look (and a
// clickable button) once one can. The check polls the advertising manager once a second; after ten
// failed polls it offers the no-video pop-up (once: never a second copy over the first), asks for a
// rewarded ad and starts again. The check stops when the component is disabled.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace gridlark {

namespace platform {
class GameObject;
class Selectable;
}  // namespace platform

class ButtonStatusAd final : public platform::Component {
  public:
    platform::GameObject* _activeGroup = nullptr;
    platform::GameObject* _loaderGroup = nullptr;
    platform::Selectable* _button = nullptr;  // optional: clickable only in the active look

    // Hides both looks.
    void InitButtonStatus();
    // Starts the check, replacing a running one.
    void CheckButtonStatus();
    void StopCheck() { _buttonStatusHandle.Kill(); }
    bool IsChecking() const { return _buttonStatusHandle.IsRunning(); }
    void OnDisable() override { StopCheck(); }

    static constexpr int MAX_POLLS = 10;

  private:
    platform::Routine C_CheckButtonStatus();
    void ShowActive(bool p_active);

    int _retryCount = 0;
    platform::RoutineHandle _buttonStatusHandle;
};

}  // namespace gridlark
