#pragma once
// The main UI around the screens (top bar, dashboard centre, bottom menu) and its three group modes:
// Dashboard shows all of it, Game only the top bar with its game buttons, Other only the bottom menu.
// The screen stack sets the mode whenever a screen opens or closes.
#include <cstdint>

#include "foundation/MainUIGroups.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace gridlark {

class MainUITopGroupManager;
class MainUICenterGroupManager;
class MainUIBottomGroupManager;

class MainUIGroupsManager final : public platform::Component, public MainUIGroups {
  public:
    static inline MainUIGroupsManager* Instance = nullptr;
    static MainUITopGroupManager* TopGroup() { return Instance ? Instance->_topGroupManager : nullptr; }

    // Set with the scene; a scene without the main UI leaves them empty.
    MainUITopGroupManager* _topGroupManager = nullptr;
    MainUICenterGroupManager* _centerGroupManager = nullptr;
    MainUIBottomGroupManager* _bottomGroupManager = nullptr;
    // The new mode, for the views of the main UI.
    static inline platform::Event<E_UIGroupMode> OnGroupModeChanged;

    void ChangeGroupMode(E_UIGroupMode p_groupMode) override;
    E_UIGroupMode GroupMode() const { return _mode; }
    void SetBarsSortingOrder(int p_order) override;
    // Shows or hides the dashboard centre only.
    void ActivateDashboard(bool p_state);
    // After a screen closed: the bottom-menu item of the screen now current (club screens: Club; own and
    // other profiles: Statistics; leaderboards: Ranking; the daily challenge: DailyChallenge); others
    // keep it.
    void UpdateMenuItemFromClosingScreens() override;
    float BottomMenuHeight() const override;

    void Awake() override { Instance = this; }
    void OnDestroy() override;

  private:
    E_UIGroupMode _mode = E_UIGroupMode::Dashboard;
};

}  // namespace gridlark
