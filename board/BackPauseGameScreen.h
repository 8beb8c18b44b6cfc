#pragma once
// The pause pop-up over a running puzzle: continue the game, or leave it for the dashboard with the
// game saved. Opening it stops the game timer.
#include "foundation/ScreenBase.h"

namespace gridlark::platform {
class GameObject;
class Text;
}  // namespace gridlark::platform

namespace gridlark {

class BackPauseGameScreen final : public ScreenBase {
  public:
    // Set in the scene.
    platform::Text* _homeText = nullptr;

    void ShowScreen(bool p_Open) override;
    void Button_Continue();
    void Button_Home();
};

// Builds the pop-up under a parent (the main canvas).
BackPauseGameScreen* BuildBackPauseGameScreen(platform::GameObject* p_parent);

}  // namespace gridlark
