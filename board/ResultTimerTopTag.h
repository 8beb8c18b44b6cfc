#pragma once
// The tag beside the result's time naming the top share of players that time belongs to.
#include "platform/core/Component.h"

namespace gridlark {

namespace platform {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace platform

class GameResultSO;
class ResultTimerTopTagSO;

class ResultTimerTopTag final : public platform::Component {
  public:
    // Set in the scene.
    platform::Text* _tagText = nullptr;
    platform::Image* _tagImage = nullptr;
    platform::GameObject* _tagGroup = nullptr;
    platform::CanvasGroup* _tagCanvasGroup = nullptr;
    platform::RectTransform* _tagRectTransform = nullptr;
    GameResultSO* _gameResultSO = nullptr;
    const ResultTimerTopTagSO* _timerTopTagSO = nullptr;

    // False hides the tag; true shows the tag of the result's time, when it has one.
    void ShowTag(bool p_Status);
};

}  // namespace gridlark
