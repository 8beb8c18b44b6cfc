#pragma once
// The back key (Escape, the Android back key) acting on the screen stack: with no screen open it asks
// whether to leave (the exit pop-up); otherwise it runs the top screen's own back action or closes it,
// when the screen allows it. After each action the key rests for half a second, and the stack blocks it
// for half a second after every close, so one press never closes two screens.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace gridlark {

class AndroidBackButtonManager final : public platform::Component {
  public:
    static inline AndroidBackButtonManager* Instance = nullptr;
    static constexpr float BACK_BUTTON_COOLDOWN = 0.5f;
    // Moves the app to the background instead of quitting (the Android activity's moveTaskToBack; the
    // desktop window minimises). Set by the app.
    static inline std::function<void()> MoveTaskToBack;

    bool IsBackButtonBlocked = false;

    void Awake() override;
    void OnDestroy() override;

    // The back key is ignored for `time` seconds; a later call replaces a block still running.
    void BlockBackBehaviourByTime(float time);
    // The exit pop-up's confirm button.
    static void AndroidSoftClose();

    // Runs when the back key goes down (the event system's back-key event).
    void OnBackKeyPressed();

  private:
    platform::Routine C_BackButton();
    platform::Routine C_BlockBackBehaviour(float p_time);

    platform::RoutineHandle _backButtonCooldownHandle;
    platform::RoutineHandle _backButtonBlockHandle;
};

}  // namespace gridlark
