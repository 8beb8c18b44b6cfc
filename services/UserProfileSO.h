#pragma once
// What other players see of the player: name, avatar, country, language, playing-since date. The server
// is the master of these values; its replies overwrite them, and every change is saved at once.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/DateTimeUtils.h"
#include "foundation/E_GameLanguage.h"
#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Event.h"
#include "platform/storage/JsonFields.h"
#include "services/RoadmapAwardMedalsYear.h"

namespace gridlark {

class UserProfileSO final : public platform::DataAsset, public IDataContainer {
  public:
    // The stored name, also when it did not change.
    static inline platform::Event<const std::string&> OnChangeUsername;
    // The new avatar id and avatar background id.
    static inline platform::Event<int32_t, int32_t> OnChangeAvatarData;

    // The year and week of the first road-map event.
    static constexpr int32_t RoadmapStartGameYear = 2023;
    static constexpr int32_t RoadmapStartGameWeek = 2;

    GRIDLARK_SERIALIZABLE(UserProfileSO)
    void Fields(auto& v) {
        v("username", username);
        v("_countryCode", _countryCode);
        v("avatarId", avatarId);
        v("avatarBackgroundId", avatarBackgroundId);
        v("cachedAvatarId", cachedAvatarId);
        v("_gameLanguageIsoCode", _gameLanguageIsoCode);
        v("RoadmapAwardMedalsList", RoadmapAwardMedalsList);
        v("lastRoadmapYearSaved", lastRoadmapYearSaved);
        v("lastRoadmapWeekSaved", lastRoadmapWeekSaved);
        v("_playingSinceDate", _playingSinceDate);
    }
    // The cached avatar and the medal records survive a reset.
    void ResetData() override;

    bool HasUsername() const { return !username.empty(); }
    bool HasPlayerCountry() const { return !_countryCode.empty(); }
    const std::string& CountryCode() const { return _countryCode; }
    // The localized name of the country ("country_" and the code in lower case).
    std::string CountryName() const;
    const std::string& GameLanguageIsoCode() const { return _gameLanguageIsoCode; }
    E_GameLanguage GameLanguage() const;
    // True while no language code is stored: the reverse of what the name says, which the language
    // loader relies on.
    bool HasLanguageIsoCode() const { return _gameLanguageIsoCode.empty(); }
    // Whole days since the playing-since date, at least 1.
    float PlayingSinceDays() const;
    // Whole hours since the playing-since date.
    int32_t PlayingSinceHours() const;

    // Stores the name and raises OnChangeUsername; o_IsNewUsername tells whether it differs.
    void SetUsername(const std::string& p_Username, bool& o_IsNewUsername);
    void SetUsername(const std::string& p_Username);
    // "XX", "xx" and "" all mean no country.
    void SetCountry(const std::string& p_CountryCode);
    // The player counts as playing since that many seconds before now.
    void SetPlayingSinceDate(int64_t p_Seconds);
    // A new player's random profile: "User" with eight digits, an avatar other than 0, any background,
    // playing since now.
    void SetInitialRandomInfo();
    // Ids from the server are reduced into the art tables (the non-negative remainder); a non-zero avatar
    // is remembered as passed. Raises OnChangeAvatarData; o_IsNewAvatar tells whether the avatar differs.
    void SetAvatarIds(int32_t p_AvatarId, int32_t p_BackgroundId, bool& o_IsNewAvatar);
    void SetAvatarIds(int32_t p_AvatarId, int32_t p_BackgroundId);
    void SetGameLanguageIsoCode(const std::string& p_LanguageIsoCode);
    // The language screen's choice, stored and sent to the server.
    void ChangeGameLanguage(E_GameLanguage p_GameLanguage);
    // Back to the last non-zero avatar, which the server is told.
    void ReturnToCachedAvatar();
    // The profile keys a server reply carries: "username", "avatar" with "avatar_background", "country",
    // "language" and "playing_since" (seconds). A missing key, or one of the wrong kind (logged), keeps
    // the local value.
    void UpdateFromServer(const platform::Json& p_node);

    std::string username;
    int32_t avatarId = 0;
    int32_t avatarBackgroundId = 0;
    int32_t cachedAvatarId = 0;
    // Year-by-year road-map medals; nothing in the game fills or reads them.
    std::vector<RoadmapAwardMedalsYear> RoadmapAwardMedalsList;
    int32_t lastRoadmapYearSaved = 0;
    int32_t lastRoadmapWeekSaved = 0;

  protected:
    void OnEnable() override { ResetData(); }

  private:
    platform::DateTime PlayingSince() const;

    std::string _countryCode;
    std::string _gameLanguageIsoCode;
    std::string _playingSinceDate = DateTimeUtils::DateToString(platform::DateTime::MinValue());
};

}  // namespace gridlark
