#pragma once
// What the last won game did to the daily streak, for the result screen; in memory only.
#include "platform/core/DataAsset.h"

namespace gridlark {

class DailyStreakCounterResultSO final : public platform::DataAsset {
  public:
    // The game just won completed today's day of the weekly streak.
    bool HasCompletedTodayStreak() const { return _hasCompletedTodayStreak; }
    void SetStreakAsCompleted() { _hasCompletedTodayStreak = true; }
    void ResetData() { _hasCompletedTodayStreak = false; }

  private:
    bool _hasCompletedTodayStreak = false;
};

}  // namespace gridlark
