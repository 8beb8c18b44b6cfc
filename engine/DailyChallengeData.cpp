/*
 * Builds a fresh day from a date and a level, measures how much of it is solved, and clears its
 * progress for another round. The level in baseLevelData is the fixed reference; the saved squares
 * are the progress measured against it.
 */
#include "engine/DailyChallengeData.h"

#include <algorithm>

namespace gridlark {

DailyChallengeData::DailyChallengeData(platform::DateTime p_date, const SudokuLevelData& p_level) {
    SetChallengeDate(p_date);
    sudokuType = E_SudokuType::daily_challenges;
    sudokuDifficulty = p_level.difficulty;
    baseLevelData = p_level;
}

float DailyChallengeData::CompletedPercentage() const {
    if (savedLevelSquaresList.empty()) return 0.0f;
    const auto empty = std::count(baseLevelData.unsolvedData.begin(), baseLevelData.unsolvedData.end(), '0');
    if (empty == 0) return 0.0f;
    // A missing square counts as wrong. With 50 empty squares in the level and 20 wrong ones in
    // the list, the result is (50 - 20) / 50 = 0.6.
    const auto wrong =
        std::count_if(savedLevelSquaresList.begin(), savedLevelSquaresList.end(),
                      [](const auto& p_square) { return !p_square || !p_square->IsInputCorrect(); });
    // A saved list longer than the level's empty squares cannot push the fraction outside 0 to 1.
    const float fraction = static_cast<float>(empty - wrong) / static_cast<float>(empty);
    return std::max(0.0f, std::min(1.0f, fraction));
}

void DailyChallengeData::DailyCompletedResetData() {
    isMagicNoteUsed = false;
    isMagicNoteActive = false;
    gameTime = 0;
    areMistakesBlocked = false;
    gamePoints = 0;
    mistakesDone = 0;
    // Emptying this list also brings CompletedPercentage back to 0 through its first check.
    savedLevelSquaresList.clear();
    savedUndoQueue.clear();
}

}  // namespace gridlark
