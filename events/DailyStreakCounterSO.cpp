#include "events/DailyStreakCounterSO.h"

#include "platform/core/Engine.h"

namespace gridlark {

void DailyStreakCounterSO::ResetData() {
    _streakAmount = 0;
    _lastStreakDate = SimpleDate(1, 1, 1);
}

bool DailyStreakCounterSO::IsStreakLost() const {
    const platform::DateTime today = platform::Time::Now().Date();
    return _streakAmount > 0 && (today - _lastStreakDate.Date()).TotalDays() >= 2;
}

}  // namespace gridlark
