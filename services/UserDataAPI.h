#pragma once
// Player data requests to the game server.
#include "engine/E_SudokuDifficulty.h"

namespace gridlark {

class UserDataAPI {
  public:
    // "statistics_reset" for the difficulty's entry.
    static void StatisticsReset(E_SudokuDifficulty) {}
};

}  // namespace gridlark
