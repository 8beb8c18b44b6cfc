#pragma once
// Builds the dashboard scene's interface in code: the main canvas with the dashboard centre, the top
// bar, and the screen layer with the stack, whose catalog holds the board's screens (new-game menu,
// game screen, pause).
namespace gridlark {

class MainUIGroupsManager;

void BuildMainUI(MainUIGroupsManager* p_groups);

}  // namespace gridlark
