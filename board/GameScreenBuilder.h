#pragma once
// Builds the game screen's objects in code under a parent (the main canvas) and sets the fields the
// screen and its views take from the scene.
namespace gridlark::platform {
class GameObject;
}

namespace gridlark {

class GameScreenController;

GameScreenController* BuildGameScreen(platform::GameObject* p_parent);

}  // namespace gridlark
