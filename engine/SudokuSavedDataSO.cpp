/*
 * Changes the inherited SavedGameState in place and then writes it with SaveData. ResetData
 * changes only memory, so a caller that wants the empty game stored has to save after it.
 */
#include "engine/SudokuSavedDataSO.h"

#include <algorithm>
#include <utility>

#include "engine/DailyChallengeCalendar.h"
#include "services/UserProgressSO.h"

namespace gridlark {

void SudokuSavedDataSO::ResetData() {
    SavedGameState reset;
    // The kept values go into the fresh state first, because the assignment below replaces the
    // whole SavedGameState part. The calendar and progress pointers lie outside that part and
    // survive.
    reset.isMagicNoteActive = isMagicNoteActive;
    reset.playersCompletedPercentage = std::move(playersCompletedPercentage);
    reset.eventWeek = std::move(eventWeek);
    SavedGameState::operator=(std::move(reset));
}

void SudokuSavedDataSO::SaveGameData(const SavedGameState& p_game) {
    SavedGameState::operator=(p_game);
    SaveData();
}

void SudokuSavedDataSO::SetBoardAsCompleted() {
    // The completed flag alone would leave a daily challenge in progress; difficulty none ends it
    // for every type.
    sudokuDifficulty = E_SudokuDifficulty::none;
    isBoardCompleted = true;
    SaveData();
}

void SudokuSavedDataSO::SaveMistakesBlockerChange() {
    areMistakesBlocked = true;
    SaveData();
}

void SudokuSavedDataSO::DeleteLostGameByMistakes(bool& o_WasDataDeleted) {
    o_WasDataDeleted = false;
    if (!IsSavedGameInProgress() || mistakesDone <= 0) return;
    // A win-streak event game is lost at its first mistake, even with mistakes blocked. Other
    // types need 3 mistakes and no blocker.
    if (sudokuType != E_SudokuType::win_streak_event) {
        if (mistakesDone < 3 || areMistakesBlocked) return;
        if (sudokuType == E_SudokuType::daily_challenges) _calendar->RestartSavedChallenge();
        _progress->ResetWinStreak(sudokuType, sudokuDifficulty);
    }
    o_WasDataDeleted = true;
    // Emptying comes last, since the steps above still read the type and difficulty of the lost
    // game.
    ResetData();
    SaveData();
}

bool SudokuSavedDataSO::IsSavedGameInProgress() const {
    return sudokuDifficulty != E_SudokuDifficulty::none &&
           (!isBoardCompleted || sudokuType == E_SudokuType::daily_challenges);
}

bool SudokuSavedDataSO::HasSavedProgress() const {
    return IsSavedGameInProgress() && std::any_of(savedLevelSquaresList.begin(), savedLevelSquaresList.end(),
                                                  [](const std::shared_ptr<SudokuSquareData>& p_square) {
                                                      return p_square && p_square->HasUserFilledNumber();
                                                  });
}

}  // namespace gridlark
