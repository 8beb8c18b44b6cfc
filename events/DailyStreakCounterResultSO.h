#pragma once
// What the last won game did to the daily streak, for the result screen; in memory only.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "events/DailyStreakCounterDayData.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

class DailyStreakCounterResultSO final : public platform::DataAsset {
  public:
    // The game just won completed today's day of the weekly streak.
    bool HasCompletedTodayStreak() const { return _hasCompletedTodayStreak; }
    int32_t StreakAmount() const { return _streakAmount; }
    const std::vector<DailyStreakCounterDayData>& DaysOfWeekList() const { return _daysOfWeekList; }
    // Every day of the copied week is marked (true for an empty copy).
    bool IsFullProgressComplete() const {
        return std::all_of(_daysOfWeekList.begin(), _daysOfWeekList.end(),
                           [](const DailyStreakCounterDayData& d) { return d.isDayComplete; });
    }
    void SetStreakAsCompleted() { _hasCompletedTodayStreak = true; }
    void SetStreakData(int32_t p_StreakAmount, const std::vector<DailyStreakCounterDayData>& p_DaysList) {
        _streakAmount = p_StreakAmount;
        for (const DailyStreakCounterDayData& day : p_DaysList) _daysOfWeekList.push_back(day.Clone());
    }
    void ResetData() {
        _hasCompletedTodayStreak = false;
        _streakAmount = 0;
        _daysOfWeekList.clear();
    }

  protected:
    void OnEnable() override { ResetData(); }

  private:
    bool _hasCompletedTodayStreak = false;
    int32_t _streakAmount = 0;
    std::vector<DailyStreakCounterDayData> _daysOfWeekList;
};

}  // namespace gridlark
