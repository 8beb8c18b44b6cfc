#include "services/UserDataSO.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "events/DailyRewardSO.h"
#include "foundation/DataManager.h"
#include "foundation/DateTimeUtils.h"
#include "platform/core/Engine.h"

namespace gridlark {

void UserDataSO::ResetData() {
    userId = 0;
    userAuthToken.clear();
    appUpdateType = E_AppUpdateType::NoUpdateRequired;
    _currentSession = 0;
    _sessionStartDate = DateTimeUtils::DateToString(platform::DateTime::MinValue());
    _languageFileUpdateDate = _sessionStartDate;
    googleId.clear();
    googleToken.clear();
    googleEmail.clear();
    googleAuthCode.clear();
    hasBeenConnectedToGoogle = false;
    appleId.clear();
    appleToken.clear();
    hasBeenConnectedToApple = false;
    IsUserAuthed = false;
}

void UserDataSO::SaveUserFriendCode(const std::string& p_UserFriendCode) {
    friendCode = p_UserFriendCode;
    SaveData();
}

void UserDataSO::DeleteAuthData() {
    userId = 0;
    userAuthToken.clear();
    googleId.clear();
    googleToken.clear();
    googleEmail.clear();
    googleAuthCode.clear();
    appleId.clear();
    appleToken.clear();
    hasBeenConnectedToGoogle = false;
    hasBeenConnectedToApple = false;
    IsUserAuthed = false;
    SaveData();
}

int32_t UserDataSO::WholeHoursSince(const std::string& p_date, std::string_view p_context) {
    const platform::DateTime since = DateTimeUtils::StringToDateOrMin(p_date, p_context);
    const double hours = std::trunc((platform::Time::UtcNow() - since).TotalHours());
    return static_cast<int32_t>(std::clamp<double>(hours, INT32_MIN, INT32_MAX));
}

void UserDataSO::IncreaseGameSession() {
    if (_currentSession == 0) DataManager::DailyReward()->SetLastDailyRewardReceivedDate();
    UpdateBetweenSessionsTimer();
    _sessionStartDate = DateTimeUtils::DateToString(platform::Time::UtcNow());
    ++_currentSession;
    SaveData();
}

void UserDataSO::UpdateBetweenSessionsTimer() {
    _hasPassed48hFromLastSession = WholeHoursSince(_sessionStartDate, "UserDataSO._sessionStartDate") >= 48;
}

bool UserDataSO::CanUpdateLanguageFile() {
    _languageLastUpdateHours = WholeHoursSince(_languageFileUpdateDate, "UserDataSO._languageFileUpdateDate");
    return _languageLastUpdateHours > 23;
}

void UserDataSO::SetLanguageFileUpdateDate() {
    _languageFileUpdateDate = DateTimeUtils::DateToString(platform::Time::UtcNow());
    SaveData();
}

}  // namespace gridlark
