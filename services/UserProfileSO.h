#pragma once
// What other players see of the player: name, avatar, country, language, playing-since date.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/DateTimeUtils.h"
#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Event.h"

namespace gridlark {

class UserProfileSO final : public platform::DataAsset, public IDataContainer {
  public:
    // The new avatar id and avatar background id.
    static inline platform::Event<int32_t, int32_t> OnChangeAvatarData;

    GRIDLARK_SERIALIZABLE(UserProfileSO)
    void Fields(auto& v) {
        v("username", username);
        v("_countryCode", _countryCode);
        v("avatarId", avatarId);
        v("avatarBackgroundId", avatarBackgroundId);
        v("_gameLanguageIsoCode", _gameLanguageIsoCode);
        v("_playingSinceDate", _playingSinceDate);
    }
    void ResetData() override;

    const std::string& CountryCode() const { return _countryCode; }
    const std::string& GameLanguageIsoCode() const { return _gameLanguageIsoCode; }
    // Whole days since the playing-since date, at least 1.
    float PlayingSinceDays() const;
    // A new player's profile: "User" and eight random digits, a random avatar (never avatar 0) and
    // background, playing since now. Saves.
    void SetInitialRandomInfo();

    std::string username;
    int32_t avatarId = 0;
    int32_t avatarBackgroundId = 0;

  protected:
    void OnEnable() override { ResetData(); }

  private:
    std::string _countryCode;
    std::string _gameLanguageIsoCode;
    std::string _playingSinceDate = DateTimeUtils::DateToString(platform::DateTime::MinValue());
};

}  // namespace gridlark
