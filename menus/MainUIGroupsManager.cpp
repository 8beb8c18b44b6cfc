/*
 * Switches the UI around the screens from one group mode to another and passes the change on to
 * the top bar, the dashboard centre and the bottom menu. ChangeGroupMode is the hub: it stores the
 * mode, updates the groups, refreshes the dashboard's data when that is the new mode, and raises
 * the event last. The other methods serve the screen stack with the bars' sorting order, the menu
 * item to select and the menu's height.
 */
#include "menus/MainUIGroupsManager.h"

#include "foundation/DataManager.h"
#include "foundation/ScreensManager.h"
#include "menus/MainUIBottomGroupManager.h"
#include "menus/MainUICenterGroupManager.h"
#include "menus/MainUITopGroupManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Scheduler.h"
#include "platform/ui/Canvas.h"
#include "services/TutorialSO.h"

namespace gridlark {

void MainUIGroupsManager::ChangeGroupMode(E_UIGroupMode p_groupMode) {
    _mode = p_groupMode;
    const bool dashboard = p_groupMode == E_UIGroupMode::Dashboard;
    if (_topGroupManager) _topGroupManager->ChangeGroupMode(p_groupMode);
    if (_bottomGroupManager) _bottomGroupManager->ActivateGroup(p_groupMode != E_UIGroupMode::Game);
    ActivateDashboard(dashboard);
    // The data and markers are read again on each return to the dashboard, since a game or another
    // screen may have changed them meanwhile.
    if (dashboard) {
        if (_centerGroupManager) _centerGroupManager->UpdateDashboardData();
        if (_bottomGroupManager) {
            _bottomGroupManager->UpdateMenuMarkers();
            _bottomGroupManager->SelectMenuItem(E_MainMenu::Main);
        }
        // The daily challenge introduction, once chosen, stays until it is completed.
        if (DataManager::Instance &&
            DataManager::Tutorial()->tutorialStepToShow != E_TutorialStep::dailyChallenge) {
            // The delay of one frame's length lets the rest of this method, with its event, finish
            // before the tutorial check runs.
            platform::Scheduler::Current().CallDelayed(
                this, platform::Time::deltaTime(), [] { DataManager::Tutorial()->CheckTutorialAvailable(); });
        }
    }
    if (_bottomGroupManager) _bottomGroupManager->UpdateButtonsVisibility();
    // Raised last, so a subscriber finds the stored mode and the groups already switched.
    OnGroupModeChanged.Raise(p_groupMode);
}

void MainUIGroupsManager::SetBarsSortingOrder(int p_order) {
    const platform::Component* bars[] = {_topGroupManager, _bottomGroupManager};
    for (const platform::Component* bar : bars) {
        // A bar that is unset or has no Canvas is skipped.
        if (auto* canvas = bar ? bar->GetComponent<platform::Canvas>() : nullptr)
            canvas->SetSortingOrder(p_order);
    }
}

void MainUIGroupsManager::ActivateDashboard(bool p_state) {
    if (_centerGroupManager) _centerGroupManager->ActivateGroup(p_state);
}

void MainUIGroupsManager::UpdateMenuItemFromClosingScreens() {
    const ScreensManager* screens = ScreensManager::Instance;
    const ScreenBase* current = screens ? screens->CurrentScreen() : nullptr;
    // With no current screen the menu keeps its selection.
    if (!current || !_bottomGroupManager) return;
    switch (current->cachedScreenName) {
        case E_ScreenName::ClubOverview:
        case E_ScreenName::ClubOverviewChat:
        case E_ScreenName::ClubJoinCreate:
        case E_ScreenName::ClubEdit:
        case E_ScreenName::ClubOverviewMyClub:
        case E_ScreenName::ClubProfile:
            _bottomGroupManager->SelectMenuItem(E_MainMenu::Club);
            break;
        case E_ScreenName::Profile:
        case E_ScreenName::OtherPlayerProfile:
            _bottomGroupManager->SelectMenuItem(E_MainMenu::Statistics);
            break;
        case E_ScreenName::Leaderboards:
            _bottomGroupManager->SelectMenuItem(E_MainMenu::Ranking);
            break;
        case E_ScreenName::DailyChallenge:
            _bottomGroupManager->SelectMenuItem(E_MainMenu::DailyChallenge);
            break;
        default:
            break;
    }
}

float MainUIGroupsManager::BottomMenuHeight() const {
    const platform::GameObject* menu = _bottomGroupManager ? _bottomGroupManager->_groupObject : nullptr;
    return menu ? menu->rectTransform().rect().height : 0;
}

void MainUIGroupsManager::OnDestroy() {
    // Both checks compare with this object, so destroying an old main UI does not unregister a
    // newer one that has taken its place.
    if (Instance == this) Instance = nullptr;
    if (ScreensManager::Instance && ScreensManager::Instance->MainUi() == this)
        ScreensManager::Instance->SetMainUi(nullptr);
}

}  // namespace gridlark
