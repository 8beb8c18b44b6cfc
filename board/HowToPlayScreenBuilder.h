#pragma once
// Builds the how-to-play lesson's objects in code: its practice board, its number pad and its prompts.
namespace gridlark::platform {
class GameObject;
}

namespace gridlark {

class HowToPlayScreenController;

HowToPlayScreenController* BuildHowToPlayScreen(platform::GameObject* p_parent);

}  // namespace gridlark
