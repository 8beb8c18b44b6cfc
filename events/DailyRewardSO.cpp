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

bool DailyRewardSO::IsDailyRewardReady() const {
    const platform::DateTime last = LastDailyRewardReceivedDate();
    const platform::DateTime now = platform::Time::Now();
    const auto hours = static_cast<int64_t>((now - last).TotalHours());
    return hours >= 12 && last != now;
}

void DailyRewardSO::SetLastDailyRewardReceivedDate() {
    _lastDailyRewardReceivedDate = DateTimeUtils::DateToString(platform::Time::Now());
    SaveData();
}

}  // namespace gridlark
