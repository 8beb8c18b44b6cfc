#pragma once
// The caption of a continue-game button, written from the saved game: what kind of game it is and,
// with the timer setting on, how long it has been played.
#include "platform/core/Component.h"

namespace gridlark::platform {
class GameObject;
class Text;
}  // namespace gridlark::platform

namespace gridlark {

class ContinueGameButtonElement final : public platform::Component {
  public:
    // Set in the scene.
    platform::Text* _infoText = nullptr;
    platform::GameObject* _timerIconObject = nullptr;
    platform::GameObject* _dailyChallengeIconObject = nullptr;

    void UpdateButtonData();

  private:
    // The room of an icon beside the caption: its width and the gap to the text.
    static constexpr float kIconRoom = 60;
    void PlaceIconsBesideText(float p_left, float p_right);
};

}  // namespace gridlark
