#pragma once
// The result record of a solved board, filled by the engine and read by the result screens; in memory only.
#include <cstdint>

#include "engine/E_SudokuDifficulty.h"
#include "engine/E_SudokuType.h"
#include "platform/core/DataAsset.h"
#include "platform/core/DateTime.h"

namespace gridlark {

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
    bool HasEarnedExperience() const { return earnedExperience != 0; }

  protected:
    void OnEnable() override { ResetData(); }
};

}  // namespace gridlark
