#pragma once
// The result record of a solved board, filled by the engine and read by the result screens; in memory only.
#include <cstdint>

#include "foundation/E_SudokuDifficulty.h"
#include "foundation/E_SudokuType.h"
#include "platform/core/DataAsset.h"
#include "platform/core/DateTime.h"

namespace gridlark {

struct FinishedGame;

class GameResultSO final : public platform::DataAsset {
  public:
    int32_t currentCoins = 0;
    int32_t currentExperience = 0;
    int32_t earnedExperience = 0;
    E_SudokuType sudokuType = E_SudokuType::unknown;
    E_SudokuDifficulty sudokuDifficulty = E_SudokuDifficulty::none;
    platform::DateTime challengeDate = platform::DateTime::MinValue();
    int32_t playedTime = 0;
    bool hasCompletedChapterProgressGames = false;
    int32_t chapterProgressGamesTarget = 0;
    int32_t completedSudokusRewardValue = 0;
    int32_t gamesCompleted = 0;
    bool isDayAlreadyCompleted = false;
    bool monthWasCompleted = false;
    int32_t roadmapLevel = 0;
    int32_t levelScore = 0;

    // Every field back to its value above.
    void ResetData();
    // Starts the record of a solved board: the balances before its rewards, its score, type, difficulty
    // and time, the experience it earns unless the board was solved before, a daily challenge's day.
    void RecordFinishedGame(const FinishedGame& p_game, int32_t p_coins, int32_t p_experience);
    bool HasEarnedExperience() const { return earnedExperience != 0; }

  protected:
    void OnEnable() override { ResetData(); }
};

}  // namespace gridlark
