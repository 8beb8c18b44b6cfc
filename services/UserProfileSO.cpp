#include "services/UserProfileSO.h"

#include <algorithm>
#include <cmath>

#include "foundation/DataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "social/GameLocalDatabase.h"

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

void UserProfileSO::SetInitialRandomInfo() {
    const GameLocalDatabase& art = *DataManager::GameLocalDatabase();
    username = "User" + std::to_string(platform::Random::Range(11111111, 99999999));
    avatarId = platform::Random::Range(1, art.AvatarsMaxAmount());
    avatarBackgroundId = platform::Random::Range(0, art.AvatarBackgroundsMaxAmount());
    _playingSinceDate = DateTimeUtils::DateToString(platform::Time::UtcNow());
    SaveData();
}

}  // namespace gridlark
