/*
 * Calls the items in the order they were added; show must be set in each item, while fadeIn may be
 * empty.
 */
#include "events/SidebarEventsManager.h"

namespace gridlark {

void SidebarEventsManager::InitEventsSidebar() {
    for (const Item& item : _items) item.show(true);
}

void SidebarEventsManager::HideEventsSidebar() {
    for (const Item& item : _items) item.show(false);
}

void SidebarEventsManager::FadeResultsSidebar() {
    for (const Item& item : _items)
        if (item.fadeIn) item.fadeIn();
}

}  // namespace gridlark
