#include "events/SidebarEventsManager.h"

#include "platform/core/Log.h"

namespace gridlark {

void SidebarEventsManager::InitEventsSidebar() {
    platform::Log::WarningOnce(
        "[SidebarEvents] The events sidebar has no items yet: the win-streak button arrives with its event");
}

void SidebarEventsManager::HideEventsSidebar() {
    platform::Log::WarningOnce("[SidebarEvents] The events sidebar has no items to hide yet");
}

void SidebarEventsManager::FadeResultsSidebar() {
    platform::Log::WarningOnce(
        "[SidebarEvents] The result screen's events sidebar has no items to fade in yet");
}

}  // namespace gridlark
