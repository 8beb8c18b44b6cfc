#pragma once
// The daily gift's button at the side of the dashboard: shown while a gift is ready for a player who has
// completed a game, bouncing every two seconds, and hidden again once the gift is taken.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace gridlark {

namespace platform {
class GameObject;
class RectTransform;
}  // namespace platform
class SidebarEventsManager;

class DailyGiftSidebarController final : public platform::Component {
  public:
    static constexpr double kBounceEverySeconds = 2;

    // Set in the scene.
    platform::GameObject* _groupObject = nullptr;
    platform::RectTransform* _groupRectTransform = nullptr;

    // Shows the button while the gift is ready (p_Status true and the gift open to the player); hides it.
    void ShowDailyGift(bool p_Status);
    void ButtonDailyGift();
    void OnDestroy() override { _animHandler.Kill(); }

  private:
    platform::Routine C_Bounce();

    platform::RoutineHandle _animHandler;
};

// The gift button in the sidebar, joined to the manager as one of its items.
DailyGiftSidebarController* BuildDailyGiftSidebar(platform::GameObject* p_parent,
                                                  SidebarEventsManager* p_manager);

}  // namespace gridlark
