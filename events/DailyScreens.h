#pragma once
// Registers the builders of the daily challenge's screens (calendar, month completed) with the screen
// catalog.
namespace gridlark {

void RegisterDailyScreens();

}  // namespace gridlark
