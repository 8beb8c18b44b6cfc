#pragma once
// Player data requests to the game server.
#include <cstdint>
#include <string>

#include "engine/E_SudokuDifficulty.h"
#include "services/ApiModule.h"

namespace gridlark {

class UserDataAPI : public ApiModule {
  public:
    // "statistics_reset" for the difficulty's entry: "daily_challenge" or "normal", and the difficulty
    // counted from 1.
    static void StatisticsReset(E_SudokuDifficulty p_Difficulty);
    // "ab_test" with the experiment's number and the variant's letter; stored only, it leaves with the
    // next replay (a new player's drawn variants).
    static void SetABTestValue(int32_t p_TestIndex, const std::string& p_Group);
    // The same request queued and written at once when connected (a forced variant).
    static void ForceABTestValue(int32_t p_TestIndex, const std::string& p_Group);

  private:
    static WssContent ABTestContent(int32_t p_TestIndex, const std::string& p_Group);
};

}  // namespace gridlark
