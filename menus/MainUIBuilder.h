#pragma once
// Builds the dashboard scene's interface in code: the main canvas with the dashboard centre, the top
// bar, and the screens the dashboard opens (new-game menu, game screen, pause), registered with the
// screen stack. The scene's managers (screen stack, main UI groups) must exist first.
namespace gridlark {

class MainUIGroupsManager;
class ScreensManager;

void BuildMainUI(ScreensManager* p_screens, MainUIGroupsManager* p_groups);

}  // namespace gridlark
