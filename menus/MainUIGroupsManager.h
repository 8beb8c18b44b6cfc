#pragma once
// The main UI around the screens (top bar, bottom menu, dashboard centre, event sidebars) and its
// three group modes. The mode switch and the bottom-menu selection exist so far; the views come with
// the main menu.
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

class MainUIGroupsManager final : public platform::Component {
  public:
    static inline MainUIGroupsManager* Instance = nullptr;

    // Set with the scene; a scene without the main UI leaves them empty.
    MainUITopGroupManager* _topGroupManager = nullptr;
    MainUICenterGroupManager* _centerGroupManager = nullptr;
    // Shows or hides the dashboard centre only.
    void ActivateDashboard(bool p_state);
    // The new mode, for the views of the main UI.
    static inline platform::Event<E_UIGroupMode> OnGroupModeChanged;

    void ChangeGroupMode(E_UIGroupMode p_groupMode);
    E_UIGroupMode GroupMode() const { return _mode; }
    // After a screen closed: the bottom-menu item of the screen now current (club screens: Club; own and
    // other profiles: Statistics; leaderboards and the daily challenge: Ranking); others keep it.
    void UpdateMenuItemFromClosingScreens();
    E_MainMenu SelectedMenuItem() const { return _selectedMenuItem; }
    void SelectMenuItem(E_MainMenu p_item) { _selectedMenuItem = p_item; }

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

  private:
    E_UIGroupMode _mode = E_UIGroupMode::Dashboard;
    E_MainMenu _selectedMenuItem = E_MainMenu::Main;
};

}  // namespace gridlark
