/*
 * Fills the result of the game just finished from the board's announcement and the totals passed
 * in by the caller.
 */
#include "engine/GameResultSO.h"

#include "engine/FinishedGame.h"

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

void GameResultSO::RecordFinishedGame(const FinishedGame& p_game, int32_t p_coins, int32_t p_experience) {
    // Clears everything first because only some fields are set below; gamesCompleted, roadmapLevel
    // and the chapter fields would otherwise keep the previous game's values. Values for those
    // fields therefore have to be written after this call.
    ResetData();
    currentCoins = p_coins;
    levelScore = p_game.score;
    currentExperience = p_experience;
    // On a replay the earned amount stays 0 from the reset, while currentExperience still takes
    // the value passed in.
    if (!p_game.replay) earnedExperience = p_game.experience;
    sudokuType = p_game.type;
    sudokuDifficulty = p_game.difficulty;
    playedTime = p_game.time;
    if (p_game.type == E_SudokuType::daily_challenges) {
        challengeDate = p_game.challengeDate;
        isDayAlreadyCompleted = p_game.replay;
    }
}

}  // namespace gridlark
