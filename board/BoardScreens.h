#pragma once
// Registers the builders of the board's screens (game, new-game menu, pause, game over, result) with the
// screen catalog.
namespace gridlark {

void RegisterBoardScreens();

}  // namespace gridlark
