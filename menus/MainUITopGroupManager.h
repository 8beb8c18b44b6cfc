#pragma once
// The upper strip of the main UI: on the dashboard the coin balance; during a game the back button,
// the logo and the pause button.
#include "menus/MainUIGroupsManager.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace gridlark::platform {
class GameObject;
class Text;
}  // namespace gridlark::platform

namespace gridlark {

class MainUITopGroupManager final : public platform::Component {
  public:
    // Set in the scene.
    platform::GameObject* _TopGroupObject = nullptr;
    platform::GameObject* _backButtonObject = nullptr;
    platform::GameObject* _logoGroup = nullptr;
    platform::GameObject* _pauseButtonObject = nullptr;
    platform::GameObject* _coinsGroup = nullptr;
    platform::Text* _coinsValueLabel = nullptr;

    void Awake() override;
    void Start() override { UpdateCoinsValue(); }

    void ChangeGroupMode(E_UIGroupMode p_groupMode);
    void UpdateCoinsValue();
    void BackToDashboardButton();
    void PauseButton();
};

}  // namespace gridlark
