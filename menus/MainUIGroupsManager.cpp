#include "menus/MainUIGroupsManager.h"

#include "menus/MainUICenterGroupManager.h"
#include "menus/MainUITopGroupManager.h"
#include "platform/core/GameObject.h"

namespace gridlark {

void MainUIGroupsManager::ChangeGroupMode(E_UIGroupMode p_groupMode) {
    _mode = p_groupMode;
    if (_topGroupManager) _topGroupManager->ChangeGroupMode(p_groupMode);
    if (_bottomGroupObject) _bottomGroupObject->SetActive(p_groupMode != E_UIGroupMode::Game);
    ActivateDashboard(p_groupMode == E_UIGroupMode::Dashboard);
    if (p_groupMode == E_UIGroupMode::Dashboard && _centerGroupManager) _centerGroupManager->UpdateDashboardData();
}

void MainUIGroupsManager::ActivateDashboard(bool p_state) {
    if (_centerGroupManager) _centerGroupManager->ActivateGroup(p_state);
}

}  // namespace gridlark
