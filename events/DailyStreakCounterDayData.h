#pragma once
// One day of the daily streak's week: the system weekday (Sunday 0 ... Saturday 6) and whether a board
// was solved on it.
#include <cstdint>

#include "platform/core/DateTime.h"

namespace gridlark {

class DailyStreakCounterDayData {
  public:
    platform::DayOfWeek dayOfWeek = platform::DayOfWeek::Monday;
    bool isDayComplete = false;

    void ResetData() { *this = DailyStreakCounterDayData(); }
    DailyStreakCounterDayData Clone() const { return *this; }
    void Fields(auto& v) {
        v("dayOfWeek", dayOfWeek);
        v("isDayComplete", isDayComplete);
    }
};

}  // namespace gridlark
