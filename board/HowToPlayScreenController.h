#pragma once
// The how-to-play lesson: on a practice board with no rules, the player completes a box, a row and a
// column by tapping the cell and then the number that the prompts point at; each finished line flashes,
// and a final message leads back. Nothing of the player's game is touched; the lesson only notes that
// it has been seen.
#include <array>
#include <vector>

#include "foundation/ScreenBase.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace gridlark::platform {
class CanvasGroup;
class RectTransform;
}  // namespace gridlark::platform

namespace gridlark {

class HowToPlayFloatingElementController;
class HowToPlaySquareController;
class SkinModifier;

class HowToPlayScreenController final : public ScreenBase {
  public:
    static constexpr const char* SHOW_HIDE_TWEEN_ID = "HowToPlay_ShowHideScreen";
    static constexpr float TAB_RESCALE_FACTOR = 1.23f;
    static constexpr float MOBILE_RESCALE_FACTOR = 0.43f;

    // Set in the scene.
    platform::RectTransform* _boardGroupRectTransform = nullptr;
    platform::RectTransform* _numbersGroupRectTransform = nullptr;
    platform::RectTransform* boardRectTransform = nullptr;
    platform::CanvasGroup* boardCanvasGroup = nullptr;
    std::vector<HowToPlaySquareController*> plainSquareControllersList;  // rows of nine, top row first
    std::vector<HowToPlaySquareController*> squareList, rowList, columnList;
    std::array<SkinModifier*, 9> inputNumbersSkinModifierList{};
    HowToPlayFloatingElementController* tapThisCellFloatingElement = nullptr;
    HowToPlayFloatingElementController* tap1stNumberNumberFloatingElement = nullptr;
    HowToPlayFloatingElementController* fillSecondNumberFloatingElement = nullptr;
    HowToPlayFloatingElementController* tapThisCell2ndFloatingElement = nullptr;
    HowToPlayFloatingElementController* tap2ndNumberFloatingElement = nullptr;
    HowToPlayFloatingElementController* fillThirdNumberFloatingElement = nullptr;
    HowToPlayFloatingElementController* tapThisCell3rdFloatingElement = nullptr;
    HowToPlayFloatingElementController* tap3rdNumberFloatingElement = nullptr;
    HowToPlayFloatingElementController* inputNumbersFloatingElement = nullptr;
    HowToPlayFloatingElementController* finalMessageFloatingElement = nullptr;
    HowToPlayFloatingElementController* tapToProceedButtonFloatingElement = nullptr;
    HowToPlayFloatingElementController* skipButtonFloatingElement = nullptr;
    // The lesson's design height; a shorter screen scales the board and the pad down to fit.
    float _lessonDesignHeight = 0;

    void Start() override;
    void ShowScreen(bool p_open) override;
    void MoveToNextStep();
    void SkipButton();

    int CurrentStep() const { return _currentStep; }
    HowToPlaySquareController* SquareAt(int p_x, int p_y) const { return _squaresGrid[p_y][p_x]; }

  private:
    std::array<HowToPlayFloatingElementController*, 12> Prompts() const;
    void SetUpLesson();
    void PlayShow();
    void PlayHide();
    void HighlightPad(int p_entry);
    void GrayPad();
    void SelectSquare(int p_x, int p_y);
    void SetNumbers(std::vector<HowToPlaySquareController*>& p_list, const std::vector<int>& p_numbers);
    platform::Routine C_AllowBackKey();
    platform::Routine C_Flash(std::vector<HowToPlaySquareController*> p_list, int p_mainEntry);
    platform::Routine C_Completion();

    int _currentStep = -1;
    int _initialBoxXPos = 0, _initialBoxYPos = 0;
    std::array<std::array<HowToPlaySquareController*, 9>, 9> _squaresGrid{};  // [y][x]
    platform::RoutineHandle _backKeyHandle;
    platform::RoutineHandle _completionHandle;
};

}  // namespace gridlark
