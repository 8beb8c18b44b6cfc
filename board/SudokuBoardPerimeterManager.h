#pragma once
// The board's border: one of three looks, chosen by the player's border variant each time the game
// screen opens.
#include "platform/core/Component.h"

namespace gridlark::platform {
class GameObject;
}

namespace gridlark {

class SudokuBoardPerimeterManager final : public platform::Component {
  public:
    // Set in the scene.
    platform::GameObject* _controlObject = nullptr;
    platform::GameObject* _darkerObject = nullptr;
    platform::GameObject* _bolderObject = nullptr;

    void InitPerimeter();
};

}  // namespace gridlark
