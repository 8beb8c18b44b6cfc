#pragma once
// The main UI around the screens (top bar, bottom menu, dashboard centre, event sidebars) and its
// three group modes. Only the mode switch exists so far; the views come with the main menu.
#include <cstdint>

#include "platform/core/Component.h"

namespace gridlark {

enum class E_UIGroupMode : int32_t { Dashboard = 0, Game = 1, Other = 2 };

class MainUIGroupsManager final : public platform::Component {
  public:
    static inline MainUIGroupsManager* Instance = nullptr;

    void ChangeGroupMode(E_UIGroupMode p_groupMode) { _mode = p_groupMode; }
    E_UIGroupMode GroupMode() const { return _mode; }

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

  private:
    E_UIGroupMode _mode = E_UIGroupMode::Dashboard;
};

}  // namespace gridlark
