/*
 * Runs the dashboard's opening step as a routine: it settles push messages first, then shows at
 * most one screen. The two halves are independent, so a dashboard without analytics still gets its
 * screen. Answers come from GameHooks and the data stores, so the registry must have woken before
 * this starts.
 */
#include "foundation/DashboardSceneManager.h"

#include "foundation/ABTestSO.h"
#include "foundation/DataManager.h"
#include "foundation/GameHooks.h"
#include "foundation/ScreensManager.h"
#include "foundation/SettingsSO.h"
#include "platform/core/Log.h"

namespace gridlark {

void DashboardSceneManager::StartSceneAction() {
    _sceneActionHandle.Start(this, C_StartSceneAction(), platform::StartMode::Replace);
}

// Has no co_await, so the whole decision is made in one go; co_return is what makes it a
// coroutine.
platform::Routine DashboardSceneManager::C_StartSceneAction() {
    if (GameHooks::Ask<bool>(GameHooks::IsAnalyticsInitialised, false)) {
        const bool wanted = DataManager::Settings()->PushNotifications();
        if (wanted) GameHooks::Call(GameHooks::EnablePushNotifications);
        platform::Log::Infof("[PUSH] Analytics ready; push messages {}", wanted ? "enabled" : "left off");
    } else {
        platform::Log::Info("[PUSH] Analytics not ready; push messages not enabled");
    }
    if (ScreensManager* screens = ScreensManager::Instance) {
        // A lost streak goes before invite rewards: when both apply, the invite screen is not
        // shown in this run. The control group skips the streak question and goes straight to the
        // invite check.
        if (DataManager::ABTest()->DailyStreakCounter() != AB_DailyStreakCounter::A_Control &&
            GameHooks::Ask<bool>(GameHooks::IsDailyStreakLost, false)) {
            screens->ShowScreen(E_ScreenName::DailyStreakCounterRecover);
        } else if (GameHooks::Ask<bool>(GameHooks::CanClaimInviteRewards, false)) {
            screens->ShowScreen(E_ScreenName::Popup_InviteFriendsClaimReward);
        }
    }
    co_return;
}

}  // namespace gridlark
