/*
 * Hands the screen catalog one builder for each of the event's four screen names. The builders
 * capture nothing and create their screen under the parent passed to them, so registering builds
 * no screen by itself; it only ties a name to the function that can make it.
 */
#include "board/WinStreakScreens.h"

#include "board/WinStreakContinueScreenController.h"
#include "board/WinStreakEventScreenController.h"
#include "board/WinStreakInfoScreenController.h"
#include "board/WinStreakRewardScreenController.h"
#include "foundation/ScreenCatalog.h"

namespace gridlark {

void RegisterWinStreakScreens() {
    ScreenCatalog::Register(E_ScreenName::WinStreakContinue, [](platform::GameObject* p_parent) {
        return BuildWinStreakContinueScreen(p_parent);
    });
    ScreenCatalog::Register(E_ScreenName::WinStreakInfo, [](platform::GameObject* p_parent) {
        return BuildWinStreakInfoScreen(p_parent);
    });
    ScreenCatalog::Register(E_ScreenName::WinStreakEvent, [](platform::GameObject* p_parent) {
        return BuildWinStreakEventScreen(p_parent);
    });
    ScreenCatalog::Register(E_ScreenName::WinStreakReward, [](platform::GameObject* p_parent) {
        return BuildWinStreakRewardScreen(p_parent);
    });
}

}  // namespace gridlark
