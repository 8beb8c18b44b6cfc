/*
 * Stores the public profile and keeps it in line with the server. The setters change a member,
 * raise an event for the name or the avatar, and save; UpdateFromServer passes the keys found in a
 * reply through these same setters. Avatar ids are wrapped into the local art tables before they
 * are shown, while cachedAvatarId keeps the id as it was passed. The playing-since date is held as
 * text and parsed again for each day or hour count.
 */
#include "services/UserProfileSO.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "foundation/DataManager.h"
#include "foundation/GameLocalDatabase.h"
#include "foundation/LocalizationManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "services/ReplyFields.h"
#include "services/SettingsAPI.h"
#include "services/UserDataAPI.h"

namespace gridlark {
namespace {

// Both bounds have eight digits, so the drawn name has eight as well.
constexpr int32_t kFirstRandomNameNumber = 11111111;
constexpr int32_t kRandomNameNumberEnd = 99999999;

}  // namespace

// Raises no event and does not save. The date is set to a readable MinValue text instead of being
// emptied.
void UserProfileSO::ResetData() {
    username.clear();
    _countryCode.clear();
    avatarId = 0;
    avatarBackgroundId = 0;
    _gameLanguageIsoCode.clear();
    _playingSinceDate = DateTimeUtils::DateToString(platform::DateTime::MinValue());
}

std::string UserProfileSO::CountryName() const {
    std::string key = "country_" + _countryCode;
    // The code is stored in the case it arrived in, so "DE" is lowered here to find "country_de".
    // The unsigned char parameter matters: std::tolower is undefined for negative values.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    return LocalizationManager::GetKeyValue(key);
}

E_GameLanguage UserProfileSO::GameLanguage() const {
    return LocalizationManager::GetGameLanguageFromISoCode(_gameLanguageIsoCode);
}

platform::DateTime UserProfileSO::PlayingSince() const {
    // An empty or unreadable text counts as MinValue, which makes the day and hour counts very
    // large instead of failing.
    return DateTimeUtils::TryStringToDate(_playingSinceDate).value_or(platform::DateTime::MinValue());
}

float UserProfileSO::PlayingSinceDays() const {
    const double days = std::trunc((platform::Time::UtcNow() - PlayingSince()).TotalDays());
    // 1.9 days count as 1; half a day, or a date in the future, is raised from 0 or less to 1, so
    // callers can divide by the result.
    return static_cast<float>(std::max(days, 1.0));
}

int32_t UserProfileSO::PlayingSinceHours() const {
    const double hours = std::trunc((platform::Time::UtcNow() - PlayingSince()).TotalHours());
    // Clamped before the cast, because converting a double outside the 32-bit range is undefined.
    return static_cast<int32_t>(std::clamp(hours, double{INT32_MIN}, double{INT32_MAX}));
}

void UserProfileSO::SetUsername(const std::string& p_Username, bool& o_IsNewUsername) {
    // Compare before the assignment below, or the name would never count as new.
    o_IsNewUsername = p_Username != username;
    username = p_Username;
    OnChangeUsername.Raise(username);
    SaveData();
}

void UserProfileSO::SetUsername(const std::string& p_Username) {
    bool isNew = false;
    SetUsername(p_Username, isNew);
}

void UserProfileSO::SetCountry(const std::string& p_CountryCode) {
    _countryCode = p_CountryCode == "XX" || p_CountryCode == "xx" ? std::string() : p_CountryCode;
    SaveData();
}

void UserProfileSO::SetPlayingSinceDate(int64_t p_Seconds) {
    _playingSinceDate =
        DateTimeUtils::DateToString(platform::Time::UtcNow().AddSeconds(-static_cast<double>(p_Seconds)));
    SaveData();
}

// Writes the members directly: neither change event is raised, cachedAvatarId stays as it was, and
// one save covers the whole profile.
void UserProfileSO::SetInitialRandomInfo() {
    const GameLocalDatabase& art = *DataManager::GameLocalDatabase();
    username = "User" + std::to_string(platform::Random::Range(kFirstRandomNameNumber, kRandomNameNumberEnd));
    // Avatar 0 is never drawn; a table of one entry has no other.
    avatarId =
        GameLocalDatabase::Wrap(platform::Random::Range(1, art.AvatarsMaxAmount()), art.AvatarsMaxAmount());
    avatarBackgroundId = platform::Random::Range(0, art.AvatarBackgroundsMaxAmount());
    _playingSinceDate = DateTimeUtils::DateToString(platform::Time::UtcNow());
    SaveData();
}

void UserProfileSO::SetAvatarIds(int32_t p_AvatarId, int32_t p_BackgroundId, bool& o_IsNewAvatar) {
    const GameLocalDatabase& art = *DataManager::GameLocalDatabase();
    const int32_t avatar = GameLocalDatabase::Wrap(p_AvatarId, art.AvatarsMaxAmount());
    // The wrapped id is compared: with a table of 10, id 12 is avatar 2 and is not new when 2 is
    // already shown.
    o_IsNewAvatar = avatar != avatarId;
    avatarId = avatar;
    avatarBackgroundId = GameLocalDatabase::Wrap(p_BackgroundId, art.AvatarBackgroundsMaxAmount());
    // The id is kept unwrapped, 12 in the example above. An id of 0 leaves the last remembered
    // avatar in place for ReturnToCachedAvatar.
    if (p_AvatarId != 0) cachedAvatarId = p_AvatarId;
    OnChangeAvatarData.Raise(avatarId, avatarBackgroundId);
    SaveData();
}

void UserProfileSO::SetAvatarIds(int32_t p_AvatarId, int32_t p_BackgroundId) {
    bool isNew = false;
    SetAvatarIds(p_AvatarId, p_BackgroundId, isNew);
}

void UserProfileSO::SetGameLanguageIsoCode(const std::string& p_LanguageIsoCode) {
    _gameLanguageIsoCode = p_LanguageIsoCode;
    SaveData();
}

void UserProfileSO::ChangeGameLanguage(E_GameLanguage p_GameLanguage) {
    // Store first: the request below sends the member that this call sets.
    SetGameLanguageIsoCode(std::string(EnumExtensionMethods::GetDescription(p_GameLanguage)));
    SettingsAPI::ChangeGameLanguage(_gameLanguageIsoCode);
}

// With nothing cached yet, cachedAvatarId is 0 and avatar 0 is shown.
void UserProfileSO::ReturnToCachedAvatar() {
    // The cached avatar was kept as the server sent it; the shown one is always inside the table.
    avatarId = GameLocalDatabase::Wrap(cachedAvatarId, DataManager::GameLocalDatabase()->AvatarsMaxAmount());
    OnChangeAvatarData.Raise(avatarId, avatarBackgroundId);
    UserDataAPI::PlayerProfileEdit("", avatarId, avatarBackgroundId);
    SaveData();
}

void UserProfileSO::UpdateFromServer(const platform::Json& p_node) {
    if (std::optional<std::string> name = PresentTextOf(p_node, "username")) SetUsername(*name);
    if (std::optional<int32_t> avatar = PresentIntegerOf(p_node, "avatar")) {
        // A background is read only together with an avatar; when it is missing, the current one
        // is passed back in.
        SetAvatarIds(*avatar, PresentIntegerOf(p_node, "avatar_background").value_or(avatarBackgroundId));
    }
    if (std::optional<std::string> country = PresentTextOf(p_node, "country")) SetCountry(*country);
    if (std::optional<std::string> language = PresentTextOf(p_node, "language"))
        SetGameLanguageIsoCode(*language);
    if (std::optional<int64_t> seconds = PresentLongOf(p_node, "playing_since")) {
        if (*seconds >= 0) {
            SetPlayingSinceDate(*seconds);
        } else {
            platform::Log::Warningf(
                "[UserProfileSO] A playing-since of {} seconds lies in the future; the "
                "local date is kept",
                *seconds);
        }
    }
}

}  // namespace gridlark
