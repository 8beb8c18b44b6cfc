#include "menus/SidebarEventsManager.h"

#include "platform/core/Log.h"

namespace gridlark {

void SidebarEventsManager::InitEventsSidebar() {
    platform::Log::WarningOnce(
        "[SidebarEvents] The events sidebar has no items yet: the win-streak button arrives with its event");
}

// With no items there is nothing to hide or fade.
void SidebarEventsManager::HideEventsSidebar() {}

void SidebarEventsManager::FadeResultsSidebar() {}

}  // namespace gridlark
