#include "engine/GameResultSO.h"

namespace gridlark {

void GameResultSO::ResetData() {
    currentCoins = 0;
    currentExperience = 0;
    earnedExperience = 0;
    sudokuType = E_SudokuType::unknown;
    sudokuDifficulty = E_SudokuDifficulty::none;
    challengeDate = platform::DateTime::MinValue();
    playedTime = 0;
    hasCompletedChapterProgressGames = false;
    chapterProgressGamesTarget = 0;
    completedSudokusRewardValue = 0;
    gamesCompleted = 0;
    isDayAlreadyCompleted = false;
    monthWasCompleted = false;
    roadmapLevel = 0;
    levelScore = 0;
}

}  // namespace gridlark
