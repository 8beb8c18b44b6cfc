#pragma once
// Builds the dashboard scene's interface in code: the main canvas with the dashboard centre, the top
// bar, the bottom menu, and the screen layer with the stack, whose catalog holds the board's screens
// (new-game menu, game screen, pause), the exit pop-up and the tutorial overlay.
namespace gridlark {

class MainUIGroupsManager;

void BuildMainUI(MainUIGroupsManager* p_groups);

}  // namespace gridlark
