#pragma once
// A solved board as the consequences of its end read it. The board announces it once; the result
// record, progress, inventory, leaderboards, the events, the tutorial, the screens and the level report
// each take their part from it.
#include <cstdint>
#include <string>

#include "foundation/E_SudokuDifficulty.h"
#include "foundation/E_SudokuType.h"
#include "platform/core/DateTime.h"

namespace gridlark {

struct FinishedGame {
    E_SudokuType type = E_SudokuType::normal;
    E_SudokuDifficulty difficulty = E_SudokuDifficulty::none;
    int32_t levelIndex = 0;
    int32_t time = 0;
    int32_t mistakes = 0;
    int32_t score = 0;
    // The game's experience with its time bonus (not counted again when the board was solved before).
    int32_t experience = 0;
    // A board solved before (a daily challenge's day played again): nothing of it is counted again.
    bool replay = false;
    platform::DateTime challengeDate = platform::DateTime::MinValue();
    std::string eventWeek;
    // A daily challenge's day streak: -1 not counted, 0 broken, 1 one day longer.
    int32_t dayStreakStatus = -1;
};

}  // namespace gridlark
