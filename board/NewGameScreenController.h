#pragma once
// The plain new-game menu: the same column of difficulty buttons as the menu with progress, without the
// progress badges, growing from a new-game button at a fixed place (the open menu in the middle of the
// screen; the button a row lower while a saved game is in progress, as on the dashboard) instead of from
// the button that opened it.
#include "board/NewGameMenuScreen.h"

namespace gridlark::platform {
class GameObject;
}

namespace gridlark {

class NewGameScreenController final : public NewGameMenuScreen {
  public:
    static constexpr float INITIAL_HEIGHT = 160;

    // Set in the scene.
    platform::GameObject* _restartButtonObject = nullptr;

    void Start() override;
    void ShowScreen(bool p_open) override;

  private:
    void PlaceNewGameButton(bool p_saved);
    void PlaceMenu(bool p_saved, float p_openHeight);
};

NewGameScreenController* BuildNewGameScreen(platform::GameObject* p_parent);

}  // namespace gridlark
