/*
 * Gives the screen catalog one builder for each of three screens. Nothing is built here; each
 * lambda runs when the catalog calls it with a parent. Register before code asks
 * ScreenCatalog::Find whether one of these screens exists.
 */
#include "events/DailyScreens.h"

#include "events/DailyChallengeScreenController.h"
#include "events/DailyStreakCounterRecoverScreen.h"
#include "events/MonthChallengeCompletedScreenController.h"
#include "foundation/ScreenCatalog.h"

namespace gridlark {

void RegisterDailyScreens() {
    ScreenCatalog::Register(E_ScreenName::DailyChallenge, [](platform::GameObject* p_parent) {
        return BuildDailyChallengeScreen(p_parent);
    });
    ScreenCatalog::Register(E_ScreenName::MonthChallengeCompleted, [](platform::GameObject* p_parent) {
        return BuildMonthChallengeCompletedScreen(p_parent);
    });
    ScreenCatalog::Register(E_ScreenName::DailyStreakCounterRecover, [](platform::GameObject* p_parent) {
        return BuildDailyStreakCounterRecoverScreen(p_parent);
    });
}

}  // namespace gridlark
