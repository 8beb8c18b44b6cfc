#include "events/DailyStreakCounterSO.h"

namespace gridlark {

void DailyStreakCounterSO::ResetData() {
    _streakAmount = 0;
    _lastStreakDate = SimpleDate(1, 1, 1);
}

}  // namespace gridlark
