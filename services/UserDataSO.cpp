/*
 * Keeps the player's account, sign-in, consent and session data, and saves it after nearly every
 * change. An authentication reply enters through UpdateServerAuthData, which stores the
 * credentials and remembers an offered recoverable account. SetRecoverableAccountDecision then
 * either restarts the game or replaces the current account with that offer, spreading its progress
 * over the other stores. The session and language file timers share WholeHoursSince, which works
 * on dates stored as text.
 */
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
#include "platform/sdk/SignInService.h"
#include "services/AccountConnectAPI.h"
#include "services/ApiManager.h"
#include "services/ReplyFields.h"
#include "services/RequestAutoId.h"
#include "services/TutorialSO.h"
#include "services/UserAuthRegisterAPI.h"
#include "services/UserProgressSO.h"
#include "services/WebSocketsManager.h"

namespace gridlark {

namespace {

// The type is checked before the value is read, so a missing key, a null or a number gives an
// empty string.
std::string TextOf(const platform::Json& p_data, const char* p_key) {
    auto it = p_data.find(p_key);
    return it != p_data.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void UserDataSO::ResetData() {
    userIP.clear();
    givenConsentDate.clear();
    userDeviceId.clear();
    _isEuropeUser = false;
    userId = 0;
    userAuthToken.clear();
    appUpdateType = E_AppUpdateType::NoUpdateRequired;
    _currentSession = 0;
    // Starting from the earliest date makes both timers read as long expired, so after a reset the
    // language file is due at once.
    _sessionStartDate = DateTimeUtils::DateToString(platform::DateTime::MinValue());
    _languageFileUpdateDate = _sessionStartDate;
    googleId.clear();
    googleToken.clear();
    googleEmail.clear();
    googleAuthCode.clear();
    hasBeenConnectedToGoogle = false;
    appleId.clear();
    appleToken.clear();
    appleEmail.clear();
    hasBeenConnectedToApple = false;
    IsUserAuthed = false;
    _hasRecoverableAccount = false;
}

void UserDataSO::SaveUserFriendCode(const std::string& p_UserFriendCode) {
    friendCode = p_UserFriendCode;
    SaveData();
}

// Forgets the credentials and provider links but keeps the session count, consent and device data,
// and saves at once, unlike ResetData, which changes memory only.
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

void UserDataSO::SetConsentData(bool p_IsEuropeUser) {
    givenConsentDate = DateTimeUtils::DateToString(platform::Time::UtcNow());
    // Passing false leaves an earlier true in place.
    if (p_IsEuropeUser) _isEuropeUser = true;
    SaveData();
}

void UserDataSO::SaveConsentUserInteraction(ConsentUserInteraction p_UserInteraction) {
    consentUserInteraction = p_UserInteraction;
    SaveData();
}

void UserDataSO::SaveGoogleAuthData(const std::string& p_UserId, const std::string& p_Token,
                                    const std::string& p_Email, const std::string& p_AuthCode) {
    googleId = p_UserId;
    googleToken = p_Token;
    googleEmail = p_Email;
    googleAuthCode = p_AuthCode;
    // The auth code is only stored; the connect request carries the id, token and email.
    ApiManager::AccountConnect()->AccountConnect(E_ConnectProvider::google, p_UserId, p_Token, p_Email);
    platform::Log::Infof("[GoogleConnect] Saved Data {} - {}", p_UserId, platform::MaskEmail(p_Email));
    SaveData();
}

void UserDataSO::SaveAppleAuthData(const std::string& p_UserId, const std::string& p_Token,
                                   const std::string& p_Email, const std::string& p_AuthCode) {
    appleId = p_UserId;
    appleToken = p_Token;
    appleEmail = p_Email;
    appleAuthCode = p_AuthCode;
    ApiManager::AccountConnect()->AccountConnect(E_ConnectProvider::apple, p_UserId, p_Token, p_Email);
    platform::Log::Infof("[AppleConnect] Saved Data {} - {}", p_UserId, platform::MaskEmail(p_Email));
    SaveData();
}

void UserDataSO::RemoveGoogleAuthData() {
    googleId.clear();
    googleToken.clear();
    googleEmail.clear();
    googleAuthCode.clear();
    SaveData();
}

void UserDataSO::RemoveAppleAuthData() {
    appleId.clear();
    SaveData();
}

void UserDataSO::SaveGoogleFirstConnection() {
    hasBeenConnectedToGoogle = true;
    SaveData();
}

void UserDataSO::SaveAppleFirstConnection() {
    hasBeenConnectedToApple = true;
    SaveData();
}

void UserDataSO::SaveUserAuthData(int32_t p_UserId, const std::string& p_Token) {
    userId = p_UserId;
    userAuthToken = p_Token;
    SaveData();
}

// Part hours are cut off toward zero: 47.9 gives 47, and a date 3.2 hours ahead gives -3. The
// clamp comes before the cast because converting a double outside the int32_t range is undefined.
int32_t UserDataSO::WholeHoursSince(const std::string& p_date, std::string_view p_context) {
    const platform::DateTime since = DateTimeUtils::StringToDateOrMin(p_date, p_context);
    const double hours = std::trunc((platform::Time::UtcNow() - since).TotalHours());
    return static_cast<int32_t>(std::clamp<double>(hours, INT32_MIN, INT32_MAX));
}

void UserDataSO::IncreaseGameSession() {
    if (_currentSession == 0) OnFirstSession.Raise();
    // The gap must be measured before the start date is overwritten, or it would always be about
    // zero. The first-session event likewise has to precede the increment, as it depends on the
    // count still being 0.
    UpdateBetweenSessionsTimer();
    _sessionStartDate = DateTimeUtils::DateToString(platform::Time::UtcNow());
    ++_currentSession;
    SaveData();
}

void UserDataSO::UpdateBetweenSessionsTimer() {
    // The gap runs from one session start to the next, not from the end of play. At 47 h 59 min
    // the whole hours are 47, so the flag stays false.
    _hasPassed48hFromLastSession = WholeHoursSince(_sessionStartDate, "UserDataSO._sessionStartDate") >= 48;
}

bool UserDataSO::CanUpdateLanguageFile() {
    _languageLastUpdateHours = WholeHoursSince(_languageFileUpdateDate, "UserDataSO._languageFileUpdateDate");
    // More than 23 whole hours means a full day: 23.9 hours counts as 23 and is refused, 24.0 is
    // accepted.
    return _languageLastUpdateHours > 23;
}

void UserDataSO::SetLanguageFileUpdateDate() {
    _languageFileUpdateDate = DateTimeUtils::DateToString(platform::Time::UtcNow());
    SaveData();
}

void UserDataSO::SetDeviceInfo() {
    // Without an IPv4 address the stored one is replaced by an empty string.
    userIP = IPManager::GetIP(ADDRESSFAM::IPv4).value_or("");
    userDeviceId = platform::Device::UniqueIdentifier();
    SaveData();
}

void UserDataSO::UpdateServerAuthData(const platform::Json& p_Data) {
    const auto offer = p_Data.find("recoverable_account");
    // An offer counts only as an object with a "user_id". Otherwise the older offer data stay in
    // memory, and the cleared flag marks them as not on offer.
    _hasRecoverableAccount = offer != p_Data.end() && offer->is_object() && offer->contains("user_id");
    if (_hasRecoverableAccount) _recoverableAccountData = *offer;
    // A reply lacking the id or token overwrites the stored credentials with 0 and an empty
    // string.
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
    // The request has to go out before the socket is closed. It also starts the two-second
    // countdown to the restart, and the account switch below is done within this call, ahead of
    // it.
    ApiManager::UserAuthRegister()->RecoverableAccountUsed();
    WebSocketsManager::CloseSocket();
    // The old account is wiped before the new one is written; the other way round, the wipe would
    // erase the new credentials. The offer itself survives, as DeleteAuthData does not touch it.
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
    ApiManager::AccountConnect()->LeavePlatformSignIn();
    TakeOverAccountProgress(account);
    platform::Log::Infof("[UserDataSO] Switched to the recovered account {}", userId);
}

void UserDataSO::TakeOverAccountProgress(const platform::Json& p_account) {
    // On an account switch both provider flags were cleared beforehand, so only the providers
    // listed here end up set. Other names are ignored.
    if (auto linked = p_account.find("connected_with"); linked != p_account.end() && linked->is_array()) {
        for (const platform::Json& provider : *linked) {
            if (provider == "google") SaveGoogleFirstConnection();
            if (provider == "apple") SaveAppleFirstConnection();
        }
    }
    OnDailyChallengesRecovered.Raise(p_account);
    // With no tests listed, the experiment store keeps what it was given before this call.
    if (auto tests = p_account.find("ab_tests");
        tests != p_account.end() && tests->is_array() && !tests->empty())
        DataManager::ABTest()->RecoverABData(p_account);
    const int32_t gamesWon = PresentIntegerOf(p_account, "games_won").value_or(0);
    UserProgressSO& progress = *DataManager::UserProgress();
    const auto rewards = p_account.find("reward_info");
    // Missing or malformed rewards become an empty object, so the progress store is updated in
    // every case.
    progress.UpdateDataOnRecover(
        rewards != p_account.end() && rewards->is_object() ? *rewards : platform::Json::object());
    progress.SetRecoveredTotalGames(gamesWon);
    // The tutorials get the same win count as the progress store, 0 when the account has none.
    DataManager::Tutorial()->InitTutorialsByRecover(gamesWon);
}

}  // namespace gridlark
