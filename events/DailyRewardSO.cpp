#include "events/DailyRewardSO.h"

#include "foundation/DateTimeUtils.h"
#include "platform/core/Engine.h"

namespace gridlark {

void DailyRewardSO::ResetData() {
    _lastDailyRewardReceivedDate = DateTimeUtils::DateToString(platform::DateTime::MinValue());
}

platform::DateTime DailyRewardSO::LastDailyRewardReceivedDate() const {
    return DateTimeUtils::StringToDateOrMin(_lastDailyRewardReceivedDate,
                                            "DailyRewardSO._lastDailyRewardReceivedDate");
}

void DailyRewardSO::SetLastDailyRewardReceivedDate() {
    _lastDailyRewardReceivedDate = DateTimeUtils::DateToString(platform::Time::Now());
    SaveData();
}

}  // namespace gridlark
