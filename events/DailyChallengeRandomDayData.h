#pragma once
// One level pick of a daily challenge: a difficulty and a level id of the level store.
#include <cstdint>

#include "foundation/E_SudokuDifficulty.h"

namespace gridlark {

class DailyChallengeRandomDayData {
  public:
    E_SudokuDifficulty difficulty = E_SudokuDifficulty::easy;
    int32_t id = 0;

    void SetData(const DailyChallengeRandomDayData& p_DayData) { *this = p_DayData; }
    void Fields(auto& v) {
        v("difficulty", difficulty);
        v("id", id);
    }
    bool operator==(const DailyChallengeRandomDayData&) const = default;
};

// How many days of each month take levels of a difficulty (authoring input of the fixed list).
class DailyChallengeDaysPerMonthConfig {
  public:
    E_SudokuDifficulty sudokuDifficulty = E_SudokuDifficulty::easy;
    int32_t daysPerMonth = 0;

    void Fields(auto& v) {
        v("sudokuDifficulty", sudokuDifficulty);
        v("daysPerMonth", daysPerMonth);
    }
};

}  // namespace gridlark
