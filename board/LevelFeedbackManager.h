#pragma once
// The rating request at the bottom of the result screen, shown when the server asked for the player's
// opinion of the level: like, dislike and home; a rating fades into a thank-you, then a main button.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace gridlark {

namespace platform {
class Button;
class CanvasGroup;
class GameObject;
}  // namespace platform

class LevelFeedbackManager final : public platform::Component {
  public:
    // Set in the scene.
    platform::GameObject* _feedbackMainGroupObject = nullptr;
    platform::GameObject* _feedbackObject = nullptr;
    platform::CanvasGroup* _feedbackCG = nullptr;
    platform::Button* _likeButton = nullptr;
    platform::Button* _dislikeButton = nullptr;
    platform::GameObject* _houseButtonObject = nullptr;
    platform::Button* _houseButton = nullptr;
    platform::CanvasGroup* _houseButtonCG = nullptr;
    platform::CanvasGroup* _thankYouCG = nullptr;
    platform::GameObject* _mainButtonWithTextObject = nullptr;
    platform::Button* _mainButtonWithTextButton = nullptr;
    platform::CanvasGroup* _mainButtonWithTextCG = nullptr;

    void InitFeedback();
    void ShowFeedback();
    void Button_SendFeeback(int P_Feedback);

  private:
    platform::Routine C_ShowThankYou();
    void SetRatingButtons(bool p_interactable);

    platform::RoutineHandle _showThankYouCorutineHandler;
};

}  // namespace gridlark
