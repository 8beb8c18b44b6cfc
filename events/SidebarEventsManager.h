#pragma once
// The events sidebar: the slots at a screen's edge that carry the buttons of live events (the dashboard
// has one, the result screen its own copy). Its items arrive with their events; until then it holds
// none and shows nothing.
#include "platform/core/Component.h"

namespace gridlark {

class SidebarEventsManager final : public platform::Component {
  public:
    // Puts the events in their slots and shows their buttons.
    void InitEventsSidebar();
    // Hides the event buttons.
    void HideEventsSidebar();
    // Fades the result screen's event button in once its reveal reaches the buttons.
    void FadeResultsSidebar();
};

}  // namespace gridlark
