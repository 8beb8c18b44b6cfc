#include "services/UserDataSO.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "foundation/ABTestSO.h"
#include "foundation/DataManager.h"
#include "foundation/DateTimeUtils.h"
#include "foundation/GameManager.h"
#include "foundation/IPManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "services/ApiManager.h"
#include "services/ReplyFields.h"
#include "services/RequestAutoId.h"
#include "services/TutorialSO.h"
#include "services/UserAuthRegisterAPI.h"
#include "services/UserProgressSO.h"
#include "services/WebSocketsManager.h"

namespace gridlark {

namespace {

std::string TextOf(const platform::Json& p_data, const char* p_key) {
    auto it = p_data.find(p_key);
    return it != p_data.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void UserDataSO::ResetData() {
    userIP.clear();
    userDeviceId.clear();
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
    _hasRecoverableAccount = false;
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
    if (_currentSession == 0) OnFirstSession.Raise();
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

void UserDataSO::SetDeviceInfo() {
    userIP = IPManager::GetIP(ADDRESSFAM::IPv4).value_or("");
    userDeviceId = platform::Device::UniqueIdentifier();
    SaveData();
}

void UserDataSO::UpdateServerAuthData(const platform::Json& p_Data) {
    const auto offer = p_Data.find("recoverable_account");
    _hasRecoverableAccount = offer != p_Data.end() && offer->is_object() && offer->contains("user_id");
    if (_hasRecoverableAccount) _recoverableAccountData = *offer;
    userId = PresentIntegerOf(p_Data, "user_id").value_or(0);
    userAuthToken = TextOf(p_Data, "access_token");
    SaveData();
}

void UserDataSO::SetRecoverableAccountDecision(bool p_Status) {
    _hasRecoverableAccount = false;
    if (!p_Status) {
        GameManager::RestartGame();
        return;
    }
    RequestAutoId::Reset();
    ApiManager::UserAuthRegister()->RecoverableAccountUsed();
    WebSocketsManager::CloseSocket();
    DeleteAuthData();
    DataManager::DeleteFilesForAccountRecover();
    DataManager::ABTest()->SetOldUsersABTest();
    TakeOverRecoverableAccount();
}

void UserDataSO::TakeOverRecoverableAccount() {
    const platform::Json& account = _recoverableAccountData;
    userId = PresentIntegerOf(account, "user_id").value_or(0);
    userAuthToken = TextOf(account, "access_token");
    SaveData();
    // The desktop has no platform sign-in to leave; a linked provider is remembered as linked once.
    if (auto linked = account.find("connected_with"); linked != account.end() && linked->is_array()) {
        for (const platform::Json& provider : *linked) {
            if (provider == "google") hasBeenConnectedToGoogle = true;
            if (provider == "apple") hasBeenConnectedToApple = true;
            SaveData();
        }
    }
    OnDailyChallengesRecovered.Raise(account);
    if (auto tests = account.find("ab_tests"); tests != account.end() && tests->is_array() && !tests->empty())
        DataManager::ABTest()->RecoverABData(account);
    const int32_t gamesWon = PresentIntegerOf(account, "games_won").value_or(0);
    UserProgressSO& progress = *DataManager::UserProgress();
    progress.UpdateDataOnRecover(account.value("reward_info", platform::Json::object()));
    progress.SetRecoveredTotalGames(gamesWon);
    DataManager::Tutorial()->InitTutorialsByRecover(gamesWon);
    platform::Log::Infof("[UserDataSO] Switched to the recovered account {}", userId);
}

}  // namespace gridlark
