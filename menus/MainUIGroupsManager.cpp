#include "menus/MainUIGroupsManager.h"

#include "foundation/ScreensManager.h"
#include "menus/MainUICenterGroupManager.h"
#include "menus/MainUITopGroupManager.h"

namespace gridlark {

void MainUIGroupsManager::ChangeGroupMode(E_UIGroupMode p_groupMode) {
    _mode = p_groupMode;
    if (p_groupMode == E_UIGroupMode::Dashboard) _selectedMenuItem = E_MainMenu::Main;
    if (_topGroupManager) _topGroupManager->ChangeGroupMode(p_groupMode);
    ActivateDashboard(p_groupMode == E_UIGroupMode::Dashboard);
    if (p_groupMode == E_UIGroupMode::Dashboard && _centerGroupManager)
        _centerGroupManager->UpdateDashboardData();
    OnGroupModeChanged.Raise(p_groupMode);
}

void MainUIGroupsManager::ActivateDashboard(bool p_state) {
    if (_centerGroupManager) _centerGroupManager->ActivateGroup(p_state);
}

void MainUIGroupsManager::UpdateMenuItemFromClosingScreens() {
    const ScreensManager* screens = ScreensManager::Instance;
    const ScreenBase* current = screens ? screens->CurrentScreen() : nullptr;
    if (!current) return;
    switch (current->cachedScreenName) {
        case E_ScreenName::ClubJoinCreate:
        case E_ScreenName::ClubInfo:
        case E_ScreenName::ClubOverview:
        case E_ScreenName::ClubProfile:
        case E_ScreenName::ClubEdit:
            _selectedMenuItem = E_MainMenu::Club;
            break;
        case E_ScreenName::Profile:
        case E_ScreenName::OtherPlayerProfile:
            _selectedMenuItem = E_MainMenu::Statistics;
            break;
        case E_ScreenName::Leaderboards:
        case E_ScreenName::DailyChallenge:
            _selectedMenuItem = E_MainMenu::Ranking;
            break;
        default:
            break;
    }
}

}  // namespace gridlark
