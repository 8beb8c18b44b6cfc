/*
 * Decides what a player meets on reaching the dashboard. StartSceneAction hands one coroutine to a
 * single handle, and that coroutine settles the push messages first and the pop-up second, reading
 * the settings, test group, streak and invites through DataManager.
 */
#include "menus/DashboardSceneManager.h"

#include "events/DailyStreakCounterSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/DataManager.h"
#include "foundation/ScreensManager.h"
#include "foundation/SettingsSO.h"
#include "platform/core/Log.h"
#include "services/AnalyticsManager.h"
#include "social/FriendsInviteSO.h"

namespace gridlark {

void DashboardSceneManager::StartSceneAction() {
    _sceneActionHandle.Start(this, C_StartSceneAction(), platform::StartMode::Replace);
}

platform::Routine DashboardSceneManager::C_StartSceneAction() {
    if (AnalyticsManager::IsInitialized()) {
        const bool wanted = DataManager::Settings()->PushNotifications();
        if (wanted) AnalyticsManager::EnablePushNotificationsForAndroid();
        platform::Log::Infof("[PUSH] Analytics ready; push messages {}", wanted ? "enabled" : "left off");
    } else {
        platform::Log::Info("[PUSH] Analytics not ready; push messages not enabled");
    }
    if (ScreensManager* screens = ScreensManager::Instance) {
        // A lost streak comes before unclaimed invite rewards. The control group skips the streak
        // test and goes straight to the rewards.
        if (DataManager::ABTest()->DailyStreakCounter() != AB_DailyStreakCounter::A_Control &&
            DataManager::DailyStreakCounter()->IsStreakLost()) {
            screens->ShowScreen(E_ScreenName::DailyStreakCounterRecover);
        } else if (DataManager::FriendsInvite()->CanClaimRewards()) {
            screens->ShowScreen(E_ScreenName::Popup_InviteFriendsClaimReward);
        }
    }
    // Nothing above suspends, so this statement is what makes the function a coroutine.
    co_return;
}

}  // namespace gridlark
