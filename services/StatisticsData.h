#pragma once
// The statistics of one kind of game: one entry per difficulty, and one for daily challenges.
#include <cstdint>

#include "foundation/E_SudokuDifficulty.h"
#include "foundation/E_SudokuType.h"

namespace gridlark {

class StatisticsData {
  public:
    E_SudokuType sudokuType = E_SudokuType::normal;
    E_SudokuDifficulty sudokuDifficulty = E_SudokuDifficulty::easy;
    int32_t lastScore = 0;  // experience of the last won game
    int32_t bestScore = 0;
    bool isNewHighScore = false;
    int32_t gamesStarted = 0;
    int32_t gamesWon = 0;
    int32_t winsWithoutMistakes = 0;
    int32_t lastTime = 0;  // seconds
    int32_t bestTime = 0;
    bool isNewBestTime = false;
    int32_t averageTime = 0;
    int32_t currentWinStreak = 0;
    int32_t bestWinStreak = 0;
    int32_t trophiesWon = 0;  // daily-challenge entry only
    int32_t daysStreak = 0;   // daily-challenge entry only

    StatisticsData() = default;
    StatisticsData(E_SudokuType p_type, E_SudokuDifficulty p_difficulty)
        : sudokuType(p_type), sudokuDifficulty(p_difficulty) {}

    // Every counter and flag to 0 or false; the type and difficulty stay.
    void ResetData() { *this = StatisticsData(sudokuType, sudokuDifficulty); }

    void Fields(auto& v) {
        v("sudokuType", sudokuType);
        v("sudokuDifficulty", sudokuDifficulty);
        v("lastScore", lastScore);
        v("bestScore", bestScore);
        v("isNewHighScore", isNewHighScore);
        v("gamesStarted", gamesStarted);
        v("gamesWon", gamesWon);
        v("winsWithoutMistakes", winsWithoutMistakes);
        v("lastTime", lastTime);
        v("bestTime", bestTime);
        v("isNewBestTime", isNewBestTime);
        v("averageTime", averageTime);
        v("currentWinStreak", currentWinStreak);
        v("bestWinStreak", bestWinStreak);
        v("trophiesWon", trophiesWon);
        v("daysStreak", daysStreak);
    }
};

}  // namespace gridlark
