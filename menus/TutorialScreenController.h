#pragma once
// The tutorial overlay: dims everything under a dark underlay, lifts the chosen introduction's target
// above it so that it takes taps, and shows a short styled text with a button beside the target. The
// introduction ends when the player taps the target (its own handler completes it) or the button.
// Waking it rebuilds the tutorial from the total of completed games, once per load of the dashboard.
#include <array>
#include <string>

#include "foundation/ScreenBase.h"
#include "services/TutorialSO.h"

namespace gridlark {

namespace platform {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace platform
class UIElementHighlighter;

class TutorialScreenController final : public ScreenBase {
  public:
    // One introduction's view: its card with the text and the button, and the element it lifts (none
    // while that element is not part of the game yet: the card then stands in the middle).
    struct IntroductionView {
        platform::GameObject* object = nullptr;
        platform::RectTransform* card = nullptr;
        platform::Text* textDescription = nullptr;
        platform::Button* button = nullptr;
        UIElementHighlighter* highlighter = nullptr;
    };

    // Set in the scene.
    platform::GameObject* underlayObject = nullptr;
    platform::CanvasGroup* underlayCanvasGroup = nullptr;
    platform::CanvasGroup* tutorialElementsCanvasGroup = nullptr;
    // By E_TutorialStep (none has no view).
    std::array<IntroductionView, 6> views;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void ShowScreen(bool p_open) override;

    void InitScreen() { DisableAllElements(); }
    void DisableAllElements();
    void ShowTutorialStep();
    // The text of an introduction's key with its span in the skin's dark text colour.
    static std::string StyledText(const std::string& p_key);

    void DailyChallengeIntroducedButton();
    void DailyRewardIntroducedButton();
    void RemoveAdsIntroducedButton();
    void ClubIntroductionButton();
    void BombIntroductionButton();
    // The underlay closes an overlay that has nothing to show, so it never stays stuck on screen.
    void UnderlayTapped();

    IntroductionView& View(E_TutorialStep p_step) { return views[static_cast<size_t>(p_step)]; }

  private:
    // Finds the targets that live in other parts of the interface (top bar, bottom menu, board).
    void BindTargets();
    void ResetTarget(E_TutorialStep p_step);
    void SetOtherBottomItemsInteractable(bool p_on);
    void PlaceBeside(IntroductionView& p_view);
};

// Registers the overlay under Tutorial, built when the dashboard's screen stack wakes.
void RegisterTutorialScreen();

}  // namespace gridlark
