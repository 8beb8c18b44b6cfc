#include "engine/DailyChallengeData.h"

namespace gridlark {

DailyChallengeData::DailyChallengeData(platform::DateTime p_date, const SudokuLevelData& p_level) {
    SetChallengeDate(p_date);
    sudokuType = E_SudokuType::daily_challenges;
    sudokuDifficulty = p_level.difficulty;
    baseLevelData = p_level;
}

void DailyChallengeData::DailyCompletedResetData() {
    isMagicNoteUsed = false;
    isMagicNoteActive = false;
    gameTime = 0;
    areMistakesBlocked = false;
    gamePoints = 0;
    mistakesDone = 0;
    savedLevelSquaresList.clear();
    savedUndoQueue.clear();
}

}  // namespace gridlark
