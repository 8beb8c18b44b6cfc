#pragma once
// Registers the roadmap event's screens (the path, the chest and the medal) with the screen catalog.
namespace gridlark {

void RegisterRoadmapScreens();

}  // namespace gridlark
