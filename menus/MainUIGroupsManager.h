#pragma once
// The main UI around the screens (top bar, bottom menu, dashboard centre) and its three group modes:
// Dashboard shows the top bar, the centre and the bottom menu; Game only the top bar with its back
// button; Other only the bottom menu.
#include <cstdint>

#include "platform/core/Component.h"

namespace gridlark::platform {
class GameObject;
}

namespace gridlark {

class MainUITopGroupManager;
class MainUICenterGroupManager;

enum class E_UIGroupMode : int32_t { Dashboard = 0, Game = 1, Other = 2 };

class MainUIGroupsManager final : public platform::Component {
public:
    static inline MainUIGroupsManager* Instance = nullptr;

    // Set with the scene; a scene without the main UI leaves them empty.
    MainUITopGroupManager* _topGroupManager = nullptr;
    MainUICenterGroupManager* _centerGroupManager = nullptr;
    // The bottom menu's group; its items arrive with the main menu.
    platform::GameObject* _bottomGroupObject = nullptr;

    void ChangeGroupMode(E_UIGroupMode p_groupMode);
    E_UIGroupMode GroupMode() const { return _mode; }
    // Shows or hides the dashboard centre only.
    void ActivateDashboard(bool p_state);

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

private:
    E_UIGroupMode _mode = E_UIGroupMode::Dashboard;
};

}  // namespace gridlark
