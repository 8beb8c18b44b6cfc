#pragma once
// Registers the win-streak event's screens (tower, gift, second chance, info card) with the screen
// catalog.
namespace gridlark {

void RegisterWinStreakScreens();

}  // namespace gridlark
