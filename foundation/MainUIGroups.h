#pragma once
// The main UI around the screens (top bar, dashboard centre, bottom menu) as the screen stack and the
// screens reach it: the shell registers its groups with the screen stack, which hands them on.
#include <cstdint>

namespace gridlark {

// Dashboard shows all of the main UI, Game only the top bar with its game buttons, Other only the
// bottom menu.
enum class E_UIGroupMode : int32_t { Dashboard = 0, Game = 1, Other = 2 };
enum class E_MainMenu : int32_t {
    None = 0,
    Main = 1,
    Club = 2,
    DailyChallenge = 3,
    Ranking = 4,
    Statistics = 5
};

class MainUIGroups {
  public:
    virtual void ChangeGroupMode(E_UIGroupMode p_groupMode) = 0;
    // The draw order of the top bar and the bottom menu, each on its own canvas.
    virtual void SetBarsSortingOrder(int p_order) = 0;
    // After a screen closed: the bottom-menu item of the screen now current.
    virtual void UpdateMenuItemFromClosingScreens() = 0;
    // The height of the bottom menu, which stays over full screens; 0 without one.
    virtual float BottomMenuHeight() const = 0;

  protected:
    ~MainUIGroups() = default;
};

}  // namespace gridlark
