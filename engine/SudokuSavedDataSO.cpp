#include "engine/SudokuSavedDataSO.h"

#include <algorithm>

#include "engine/UserProgressSO.h"
#include "events/DailyChallengeSO.h"
#include "foundation/DataManager.h"
#include "foundation/DateTimeUtils.h"

namespace gridlark {

void SudokuSavedDataSO::ResetData() {
    sudokuDifficulty = E_SudokuDifficulty::none;
    sudokuType = E_SudokuType::unknown;
    isBoardCompleted = false;
    SetChallengeDate(platform::DateTime::MinValue());
    lastSelectedPosition = {-1, -1};
    isMagicNoteUsed = false;
    gameTime = 0;
    areMistakesBlocked = false;
    gamePoints = 0;
    mistakesDone = 0;
    baseLevelData = SudokuLevelData{};
    savedLevelSquaresList.clear();
    savedUndoQueue.clear();
}

void SudokuSavedDataSO::SaveGameData(const SavedGameState& p_game) {
    ResetData();
    sudokuType = p_game.sudokuType;
    sudokuDifficulty = p_game.sudokuDifficulty;
    SetChallengeDate(p_game.challengeDate);
    isBoardCompleted = p_game.isBoardCompleted;
    gamePoints = p_game.gamePoints;
    mistakesDone = p_game.mistakesDone;
    areMistakesBlocked = p_game.areMistakesBlocked;
    gameTime = p_game.gameTime;
    playersCompletedPercentage = p_game.playersCompletedPercentage;
    eventWeek = p_game.eventWeek;
    isMagicNoteUsed = p_game.isMagicNoteUsed;
    isMagicNoteActive = p_game.isMagicNoteActive;
    lastSelectedPosition = p_game.lastSelectedPosition;
    baseLevelData = p_game.baseLevelData;
    savedLevelSquaresList = p_game.squares;
    savedUndoQueue = p_game.undoQueue;
    SaveData();
}

void SudokuSavedDataSO::SetBoardAsCompleted() {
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
    if (sudokuType != E_SudokuType::win_streak_event) {
        if (mistakesDone < 3 || areMistakesBlocked) return;
        if (sudokuType == E_SudokuType::daily_challenges)
            DataManager::DailyChallenge()->RestartSavedChallenge();
        DataManager::UserProgress()->ResetWinStreak(sudokuType, sudokuDifficulty);
    }
    o_WasDataDeleted = true;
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

platform::DateTime SudokuSavedDataSO::ChallengeDate() const {
    return DateTimeUtils::StringToDateOrMin(_challengeDate, "SudokuSavedDataSO._challengeDate");
}

void SudokuSavedDataSO::SetChallengeDate(platform::DateTime p_date) {
    _challengeDate = DateTimeUtils::DateToString(p_date);
}

}  // namespace gridlark
