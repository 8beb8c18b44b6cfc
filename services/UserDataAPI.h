#pragma once
// Player data requests to the game server.
#include "services/ApiModule.h"
#include "engine/E_SudokuDifficulty.h"

namespace gridlark {

class UserDataAPI : public ApiModule {
  public:
    // "statistics_reset" for the difficulty's entry.
    static void StatisticsReset(E_SudokuDifficulty) {}
};

}  // namespace gridlark
