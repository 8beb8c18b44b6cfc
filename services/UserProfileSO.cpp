#include "services/UserProfileSO.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace gridlark {

void UserProfileSO::ResetData() {
    username.clear();
    _countryCode.clear();
    avatarId = 0;
    avatarBackgroundId = 0;
    _gameLanguageIsoCode.clear();
    _playingSinceDate = DateTimeUtils::DateToString(platform::DateTime::MinValue());
}

float UserProfileSO::PlayingSinceDays() const {
    const platform::DateTime since =
        DateTimeUtils::TryStringToDate(_playingSinceDate).value_or(platform::DateTime::MinValue());
    const double days = std::trunc((platform::Time::UtcNow() - since).TotalDays());
    return static_cast<float>(std::max(days, 1.0));
}

}  // namespace gridlark
