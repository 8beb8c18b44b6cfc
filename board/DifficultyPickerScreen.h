#pragma once
// The new-game menu as a plain pop-up: one button per difficulty and a cancel button, all handled by
// the new-game buttons.
#include "foundation/ScreenBase.h"

namespace gridlark::platform {
class GameObject;
}

namespace gridlark {

class NewGameButtonsManager;

class DifficultyPickerScreen final : public ScreenBase {
  public:
    NewGameButtonsManager* _newGameButtons = nullptr;
    void ShowScreen(bool p_Open) override { AnimateScreen(p_Open); }
};

DifficultyPickerScreen* BuildDifficultyPickerScreen(platform::GameObject* p_parent);

}  // namespace gridlark
