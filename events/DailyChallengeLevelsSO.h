#pragma once
// The levels of the daily challenges: one level per calendar date.
#include <memory>

#include "engine/SudokuLevelData.h"
#include "platform/core/DataAsset.h"
#include "platform/core/DateTime.h"

namespace gridlark {

class DailyChallengeLevelsSO final : public platform::DataAsset {
  public:
    // The date's level. The list of the dates' levels arrives with the event: none until then (logged
    // once).
    std::shared_ptr<SudokuLevelData> GetDailyChallengeSudoku(platform::DateTime p_DateData);

  private:
    bool _hasLoggedMissingList = false;
};

}  // namespace gridlark
