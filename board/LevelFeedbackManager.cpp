/*
 * Runs the rating request from reset to main button. InitFeedback hides everything, ShowFeedback
 * fades in the rating and home buttons, and a rating is sent before the thank-you routine takes
 * over the same objects. The main button becomes usable about two seconds after the rating, at the
 * end of that routine.
 */
#include "board/LevelFeedbackManager.h"

#include "engine/LevelFeedbackDataSO.h"
#include "foundation/DataManager.h"
#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

namespace gridlark {

using platform::Ease;
using platform::Wait;

void LevelFeedbackManager::SetRatingButtons(bool p_interactable) {
    _likeButton->SetInteractable(p_interactable);
    _dislikeButton->SetInteractable(p_interactable);
    _houseButton->SetInteractable(p_interactable);
}

void LevelFeedbackManager::InitFeedback() {
    // Stopped first, since a routine still waiting would otherwise bring the main button back
    // after this reset.
    _showThankYouCorutineHandler.Kill();
    _feedbackMainGroupObject->SetActive(false);
    _feedbackCG->SetAlpha(0);
    SetRatingButtons(false);
    _houseButtonObject->SetActive(false);
    _houseButtonCG->SetAlpha(0);
    _thankYouCG->SetAlpha(0);
    _mainButtonWithTextObject->SetActive(false);
    _mainButtonWithTextButton->SetInteractable(false);
    _mainButtonWithTextCG->SetAlpha(0);
}

void LevelFeedbackManager::ShowFeedback() {
    _feedbackMainGroupObject->SetActive(true);
    // The thank-you routine switches this object off, so a later request has to switch it on
    // again.
    _feedbackObject->SetActive(true);
    platform::tween::Fade(_feedbackCG, 1, 0.5).SetEase(Ease::Linear);
    _houseButtonObject->SetActive(true);
    SetRatingButtons(true);
    platform::tween::Fade(_houseButtonCG, 1, 0.5).SetEase(Ease::Linear);
}

void LevelFeedbackManager::Button_SendFeeback(int P_Feedback) {
    DataManager::LevelFeedback()->SendFeedback(P_Feedback);
    _showThankYouCorutineHandler.Start(this, C_ShowThankYou(), platform::StartMode::Replace);
}

platform::Routine LevelFeedbackManager::C_ShowThankYou() {
    platform::tween::Fade(_feedbackCG, 0, 0.5).SetEase(Ease::Linear);
    // Disabled before the first wait, so the fading buttons can't send a second rating or lead
    // home.
    SetRatingButtons(false);
    platform::tween::Fade(_houseButtonCG, 0, 0.5).SetEase(Ease::Linear);
    co_await Wait::Seconds(0.5);
    _feedbackObject->SetActive(false);
    _houseButtonObject->SetActive(false);
    platform::tween::Fade(_thankYouCG, 1, 0.5).SetEase(Ease::Linear);
    // The 0.5 second fade fits inside this wait, leaving the message fully visible for about 0.25
    // seconds.
    co_await Wait::Seconds(0.75);
    platform::tween::Fade(_thankYouCG, 0, 0.5).SetEase(Ease::Linear);
    co_await Wait::Seconds(0.75);
    _mainButtonWithTextObject->SetActive(true);
    _mainButtonWithTextButton->SetInteractable(true);
    platform::tween::Fade(_mainButtonWithTextCG, 1, 0.5).SetEase(Ease::Linear);
}

}  // namespace gridlark
