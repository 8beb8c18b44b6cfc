#include "menus/MainUIGroupsManager.h"

namespace gridlark {

void MainUIGroupsManager::ChangeGroupMode(E_UIGroupMode p_groupMode) { _mode = p_groupMode; }

void MainUIGroupsManager::ActivateDashboard(bool) {}

}  // namespace gridlark
