#include "events/DailyStreakCounterSO.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace gridlark {

void DailyStreakCounterSO::ResetData() {
    _streakAmount = 0;
    _lastStreakDate = SimpleDate(1, 1, 1);
}

bool DailyStreakCounterSO::IsStreakLost() const {
    const platform::DateTime today = platform::Time::Now().Date();
    return _streakAmount > 0 && (today - _lastStreakDate.Date()).TotalDays() >= 2;
}

void DailyStreakCounterSO::RegisterStreak() {
    platform::Log::WarningOnce(
        "[DailyStreakCounter] The weekly daily streak is not built yet; a won game is not counted in it");
}

}  // namespace gridlark
