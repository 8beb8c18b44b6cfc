/*
 * Carries a back key press from the event system to the screen stack. The press starts a routine
 * that either opens the exit pop-up or lets the current screen act, and a separate timed routine
 * raises the flag that makes presses do nothing.
 */
#include "foundation/AndroidBackButtonManager.h"

#include "foundation/ScreensManager.h"
#include "platform/core/Log.h"
#include "platform/ui/EventSystem.h"

namespace gridlark {

using namespace platform;

void AndroidBackButtonManager::Awake() {
    Instance = this;
    if (EventSystem* events = EventSystem::Current()) {
        events->OnBackKey.Subscribe(*this, [this] { OnBackKeyPressed(); });
    }
}

void AndroidBackButtonManager::OnDestroy() {
    // Only the registered instance clears the pointer, so destroying an older one leaves its
    // successor reachable.
    if (Instance == this) Instance = nullptr;
}

void AndroidBackButtonManager::OnBackKeyPressed() {
    // A press while the routine (its cool-down included) still runs is dropped.
    _backButtonCooldownHandle.Start(this, C_BackButton(), StartMode::Ignore);
}

Routine AndroidBackButtonManager::C_BackButton() {
    ScreensManager* screens = ScreensManager::Instance;
    if (!screens || IsBackButtonBlocked) co_return;
    if (screens->AreAllScreensClosed()) {
        screens->ShowScreen(E_ScreenName::Popup_ExitGame);
        co_return;
    }
    ScreenBase* current = screens->CurrentScreen();
    if (!current || !current->CanBackButtonCloseScreen()) co_return;
    if (current->OnBackButtonClose) {
        // A copy: the action may replace or clear the screen's own.
        auto action = current->OnBackButtonClose;
        action();
    } else {
        screens->CloseCurrentScreen();
    }
    co_await Wait::Seconds(BACK_BUTTON_COOLDOWN);
}

void AndroidBackButtonManager::BlockBackBehaviourByTime(float time) {
    // Replacing matters because the old routine would lower the flag too early: with 0.5 second
    // blocks started at 0 and 0.3, the key must stay blocked until 0.8, not 0.5.
    _backButtonBlockHandle.Start(this, C_BlockBackBehaviour(time), StartMode::Replace);
}

Routine AndroidBackButtonManager::C_BlockBackBehaviour(float p_time) {
    IsBackButtonBlocked = true;
    co_await Wait::Seconds(p_time);
    IsBackButtonBlocked = false;
}

void AndroidBackButtonManager::AndroidSoftClose() {
    Log::Info("[AndroidBack] Moved task to Background");
    if (MoveTaskToBack) MoveTaskToBack();
}

}  // namespace gridlark
