#pragma once
// The short message on the game screen right after a board is solved: the share of players who
// completed the level (when the server sent it) or one of five general messages.
#include <string>

#include "platform/core/Component.h"

namespace gridlark {

namespace platform {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace platform

class PostGameMessageController final : public platform::Component {
  public:
    static constexpr const char* _afterLevelAnimId = "AfterLevelCompleteMessage";

    // Set with the scene.
    platform::GameObject* _groupObject = nullptr;
    platform::Text* _messageText = nullptr;
    platform::CanvasGroup* _messageCanvasGroup = nullptr;

    void InitGroup();
    // A drawn message fades in; a second call restarts the fade.
    void ShowMessage();
    // The key (and its text) of a draw from 0 to 5; 0 carries the players-completed figure.
    static std::string MessageText(int p_draw, const std::string& p_playersCompleted);
};

}  // namespace gridlark
