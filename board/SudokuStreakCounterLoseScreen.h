#pragma once
// The warning that starting another game would abandon the saved game and with it the running puzzle
// streak. The player ends the streak and starts the chosen game, or keeps it: by continuing the saved
// game, or, when the warning came from the game-over screen, by going back to it.
#include "foundation/ScreenBase.h"

namespace gridlark::platform {
class GameObject;
class Text;
}  // namespace gridlark::platform

namespace gridlark {

class ContinueGameButtonElement;
class NewGameButtonsManager;
class SudokuStreakCounterSO;

class SudokuStreakCounterLoseScreen final : public ScreenBase {
  public:
    // Set in the scene.
    platform::Text* _messageText = nullptr;
    platform::GameObject* _continueButtonObject = nullptr;
    ContinueGameButtonElement* _continueGameButton = nullptr;
    platform::GameObject* _goBackButtonObject = nullptr;
    NewGameButtonsManager* _newGameButtonsManager = nullptr;
    SudokuStreakCounterSO* _streakCounter = nullptr;

    void ShowScreen(bool p_Open) override;
    void Button_EndStreak();
    void Button_Continue();
    void Button_GoBack();
};

SudokuStreakCounterLoseScreen* BuildSudokuStreakCounterLoseScreen(platform::GameObject* p_parent);

}  // namespace gridlark
