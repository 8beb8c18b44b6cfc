#pragma once
// The handlers of every play button outside the board: the difficulty buttons, restart, continue and
// cancel. A start passes the puzzle-streak warning (when it would cost a running streak) and then the
// interstitial, which is skipped once after a long absence; continuing passes the interstitial only.
#include <functional>

#include "foundation/E_SudokuDifficulty.h"
#include "platform/core/Component.h"

namespace gridlark {

class NewGameButtonsManager final : public platform::Component {
  public:
    void ButtonEasy() { StartGated(E_SudokuDifficulty::easy); }
    void ButtonMedium() { StartGated(E_SudokuDifficulty::medium); }
    void ButtonHard() { StartGated(E_SudokuDifficulty::hard); }
    void ButtonExpert() { StartGated(E_SudokuDifficulty::expert); }
    // The 6x6 board.
    void ButtonSimple() { StartGated(E_SudokuDifficulty::simple); }
    void ButtonRestart();
    void ButtonContinueGame();
    void ButtonCancel();
    void TriggerNewGameByDifficulty(E_SudokuDifficulty p_Difficulty);

  private:
    void StartGated(E_SudokuDifficulty p_difficulty);
    // The puzzle-streak gate, then the interstitial gate, then the action.
    static void PassGates(std::function<void()> p_action);
    static void InterstitialGate(std::function<void()> p_action);
    static void StartNewGame(E_SudokuDifficulty p_difficulty);
    static void RestartGame();
    static void CloseMenus(bool p_fromGameOver);
};

}  // namespace gridlark
