#pragma once
// The events sidebar: the slots at a screen's edge that carry the buttons of live events (the dashboard
// has one, the result screen its own copy). Each event's button joins as an item with its own show,
// hide and fade-in; a countdown of an item that ends shows the sidebar again.
#include <functional>
#include <vector>

#include "platform/core/Component.h"

namespace gridlark {

class SidebarEventsManager final : public platform::Component {
  public:
    struct Item {
        std::function<void(bool p_show)> show;
        std::function<void()> fadeIn;
    };

    void AddItem(Item p_item) { _items.push_back(std::move(p_item)); }
    // A sidebar drawn again each time its screen shows.
    void OnEnable() override { InitEventsSidebar(); }
    // Puts the events in their slots and shows their buttons.
    void InitEventsSidebar();
    // Hides the event buttons.
    void HideEventsSidebar();
    // Fades the result screen's event button in once its reveal reaches the buttons.
    void FadeResultsSidebar();
    // An item's countdown ended (an event started or finished): every item is drawn again.
    void EventTimerFinished() { InitEventsSidebar(); }

  private:
    std::vector<Item> _items;
};

}  // namespace gridlark
