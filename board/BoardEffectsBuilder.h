#pragma once
// Builds the board's overlays of praise and reward in code: the encouraging message and the pools of
// rising labels, over the cells of the board, and sets the fields the screen takes from the scene.
namespace gridlark::platform {
class GameObject;
}

namespace gridlark {

class GameScreenController;

void BuildBoardEffects(platform::GameObject* p_board, GameScreenController* p_screen);

}  // namespace gridlark
