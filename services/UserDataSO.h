#pragma once
// The local record of the player's account. Tokens and codes are never logged.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Event.h"
#include "platform/storage/JsonFields.h"
#include "services/ConsentManager.h"

namespace gridlark {

enum class E_AppUpdateType : int32_t { NoUpdateRequired = 0, UpdateRequired = 1, ForcedUpdateRequired = 2 };

class UserDataSO final : public platform::DataAsset, public IDataContainer {
  public:
    // White space at the start of a text, or one emoji: a pictograph, a skin-toned, joined or tagged
    // sequence, a flag or a keycap, each with an optional variation selector (ICU syntax). The name,
    // club and chat fields delete every match from what the player types.
    static constexpr const char* EMOJI_REGEX_PATTERN =
        R"(^[ \s]+|(?:\p{RI}\p{RI}|[#*0-9]\x{FE0F}?\x{20E3}|(?:\p{ExtPict}|\p{EPres}|\p{EMod})\x{FE0F}?)"
        R"(\p{EMod}?(?:\x{200D}(?:\p{ExtPict}|\p{EPres})\x{FE0F}?\p{EMod}?)*(?:[\x{E0020}-\x{E007E}]+\x{E007F})?)"
        R"(|\p{RI})\x{FE0F}?)";
    // The text without the matches of EMOJI_REGEX_PATTERN; invalid utf8 is replaced first.
    static std::string EraseEmojiMatches(std::string_view p_text);

    // Wired by the game's composition: the first session of a new install starts the daily gifts'
    // clock; a recovered account's daily challenges go to the calendar.
    platform::Event<> OnFirstSession;
    platform::Event<const platform::Json&> OnDailyChallengesRecovered;

    GRIDLARK_SERIALIZABLE(UserDataSO)
    void Fields(auto& v) {
        v("userIP", userIP);
        v("givenConsentDate", givenConsentDate);
        v("consentUserInteraction", consentUserInteraction);
        v("userDeviceId", userDeviceId);
        v("_isEuropeUser", _isEuropeUser);
        v("userId", userId);
        v("userAuthToken", userAuthToken);
        v("friendCode", friendCode);
        v("appUpdateType", appUpdateType);
        v("_currentSession", _currentSession);
        v("_sessionStartDate", _sessionStartDate);
        v("googleId", googleId);
        v("googleToken", googleToken);
        v("googleEmail", googleEmail);
        v("googleAuthCode", googleAuthCode);
        v("hasBeenConnectedToGoogle", hasBeenConnectedToGoogle);
        v("appleId", appleId);
        v("appleToken", appleToken);
        v("appleEmail", appleEmail);
        v("appleAuthCode", appleAuthCode);
        v("hasBeenConnectedToApple", hasBeenConnectedToApple);
        v("_languageFileUpdateDate", _languageFileUpdateDate);
    }
    void ResetData() override;

    // True when an access token is stored.
    bool IsPlayerRegistered() const { return !userAuthToken.empty(); }
    int32_t CurrentSession() const { return _currentSession; }
    void SetCurrentSession(int32_t p_count) { _currentSession = p_count; }
    // 48 whole hours or more lay between the previous and the current app start; cleared by its first use.
    bool HasPassed48hFromLastSession() const { return _hasPassed48hFromLastSession; }
    void Set48hSessionTrigger(bool p_state) { _hasPassed48hFromLastSession = p_state; }
    void Reset48hSessionTrigger() { _hasPassed48hFromLastSession = false; }
    // One more app start: the first one of the account starts the daily gift's clock; the 48-hour flag
    // is measured against the previous start, and now becomes the start time. Saves.
    void IncreaseGameSession();
    // The 48-hour flag measured again against the stored start time (a return from the background).
    void UpdateBetweenSessionsTimer();
    // More than 23 whole hours passed since the last refresh of the language file.
    bool CanUpdateLanguageFile();
    // The language file was refreshed now. Saves.
    void SetLanguageFileUpdateDate();
    // The player's friend code from the server. Saves.
    void SaveUserFriendCode(const std::string& p_UserFriendCode);
    // Forgets the server account and the linked sign-in accounts, then saves.
    void DeleteAuthData();
    // The device's IPv4 address and unique identifier, for a new player. Saves.
    void SetDeviceInfo();

    // The user_register reply: the account it made, and the older account of this device that it may
    // offer to take over (kept in memory until the player decides). Saves.
    void UpdateServerAuthData(const platform::Json& p_Data);
    bool HasRecoverableAccount() const { return _hasRecoverableAccount; }
    const platform::Json& RecoverableAccountData() const { return _recoverableAccountData; }
    // The player's answer to the offer: false keeps the current account and restarts at once; true
    // switches to the offered one, takes over its progress and restarts two seconds later.
    void SetRecoverableAccountDecision(bool p_Status);

    // Consent: when the player consented, the consent service's last answer, and whether the player is
    // in the region that needs consent (once true, it stays true).
    bool HasPlayerGaveConsentData() const { return !givenConsentDate.empty(); }
    // AcceptAll and NoInteraction count as accepted.
    bool HasUserAcceptAllConsent() const {
        return consentUserInteraction != ConsentUserInteraction::DenyAll &&
               consentUserInteraction != ConsentUserInteraction::Granular;
    }
    bool IsEuropeUser() const { return _isEuropeUser; }
    // The consent is given now; inside the consent region it marks the player as such. Saves.
    void SetConsentData(bool p_IsEuropeUser);
    void SaveConsentUserInteraction(ConsentUserInteraction p_UserInteraction);

    // The linked platform accounts. Storing one sends the link request; ids and e-mails are logged
    // masked, tokens and codes never. Each saves.
    bool IsGoogleConnected() const { return !googleId.empty(); }
    // An Apple ID is stored and the platform reports it authorized.
    bool IsAppleConnected() const { return !appleId.empty() && appleCredentialAuthorized; }
    void SaveGoogleAuthData(const std::string& p_UserId, const std::string& p_Token,
                            const std::string& p_Email, const std::string& p_AuthCode);
    void SaveAppleAuthData(const std::string& p_UserId, const std::string& p_Token,
                           const std::string& p_Email, const std::string& p_AuthCode);
    void RemoveGoogleAuthData();
    // Only the Apple ID goes; its token, e-mail and code stay.
    void RemoveAppleAuthData();
    void SaveGoogleFirstConnection();
    void SaveAppleFirstConnection();
    // A recovery's id and token become the account's. Saves.
    void SaveUserAuthData(int32_t p_UserId, const std::string& p_Token);

    std::string userIP;
    std::string givenConsentDate;
    ConsentUserInteraction consentUserInteraction = ConsentUserInteraction::AcceptAll;
    std::string userDeviceId;
    int32_t userId = 0;
    std::string userAuthToken;
    // Survives a reset: the next reload brings it again.
    std::string friendCode;
    E_AppUpdateType appUpdateType = E_AppUpdateType::NoUpdateRequired;
    std::string googleId;
    std::string googleToken;
    std::string googleEmail;
    std::string googleAuthCode;
    bool hasBeenConnectedToGoogle = false;
    std::string appleId;
    std::string appleToken;
    bool hasBeenConnectedToApple = false;
    std::string appleEmail;
    std::string appleAuthCode;
    // The platform's last answer for the stored Apple ID (kept by the Apple sign-in; not in the file).
    bool appleCredentialAuthorized = false;
    bool IsUserAuthed = false;
    // The server asks for the consent dialog (the user_auth reply; not kept in the file).
    bool MustShowCMP = false;
    void SetCMPRequirement(bool p_Status) { MustShowCMP = p_Status; }

  protected:
    void OnEnable() override { ResetData(); }

  private:
    // Whole hours from a stored UTC date text to now.
    static int32_t WholeHoursSince(const std::string& p_date, std::string_view p_context);

    // Takes the offered account's id, token, linked providers and progress.
    void TakeOverRecoverableAccount();

  public:
    // A recovered account's linked providers, daily challenges, experiments, rewards, won games and
    // tutorial, from an offer or an account_recover reply.
    void TakeOverAccountProgress(const platform::Json& p_account);

  private:
    bool _hasRecoverableAccount = false;
    platform::Json _recoverableAccountData;
    int32_t _currentSession = 0;
    std::string _sessionStartDate;
    std::string _languageFileUpdateDate;
    int32_t _languageLastUpdateHours = 0;
    bool _hasPassed48hFromLastSession = false;
    bool _isEuropeUser = false;
};

}  // namespace gridlark
