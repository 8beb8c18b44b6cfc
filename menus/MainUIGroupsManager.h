#pragma once
// The main UI around the screens (top bar, dashboard centre, bottom menu) and its three group modes:
// Dashboard shows all of it, Game only the top bar with its game buttons, Other only the bottom menu.
// The screen stack sets the mode whenever a screen opens or closes.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace gridlark {

enum class E_UIGroupMode : int32_t { Dashboard = 0, Game = 1, Other = 2 };
enum class E_MainMenu : int32_t {
    None = 0,
    Main = 1,
    Club = 2,
    DailyChallenge = 3,
    Ranking = 4,
    Statistics = 5
};

class MainUITopGroupManager;
class MainUICenterGroupManager;
class MainUIBottomGroupManager;

class MainUIGroupsManager final : public platform::Component {
  public:
    static inline MainUIGroupsManager* Instance = nullptr;
    static MainUITopGroupManager* TopGroup() { return Instance ? Instance->_topGroupManager : nullptr; }

    // Set with the scene; a scene without the main UI leaves them empty.
    MainUITopGroupManager* _topGroupManager = nullptr;
    MainUICenterGroupManager* _centerGroupManager = nullptr;
    MainUIBottomGroupManager* _bottomGroupManager = nullptr;
    // The new mode, for the views of the main UI.
    static inline platform::Event<E_UIGroupMode> OnGroupModeChanged;

    void ChangeGroupMode(E_UIGroupMode p_groupMode);
    E_UIGroupMode GroupMode() const { return _mode; }
    // The draw order of the top bar and the bottom menu, each on its own canvas.
    void SetBarsSortingOrder(int p_order);
    // Shows or hides the dashboard centre only.
    void ActivateDashboard(bool p_state);
    // After a screen closed: the bottom-menu item of the screen now current (club screens: Club; own and
    // other profiles: Statistics; leaderboards: Ranking; the daily challenge: DailyChallenge); others
    // keep it.
    void UpdateMenuItemFromClosingScreens();

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

  private:
    E_UIGroupMode _mode = E_UIGroupMode::Dashboard;
};

}  // namespace gridlark
