#pragma once
// The request module of the player's switches, language, name, avatar and push token.
#include <string>

#include "foundation/SettingsSO.h"
#include "services/ApiModule.h"

namespace gridlark {

class SettingsAPI : public ApiModule {
  public:
    // The reply echoes a changed name and avatar, which the profile takes.
    void Start() override;

    // A "settings_update" with the two-letter code of the game language.
    static void ChangeGameLanguage(const std::string& p_LanguageIsoCode);
    // One "settings_update" whose only key is the option's name, "1" for on and "0" for off.
    static void ChangeSettingsOption(E_SettingsOption p_SettingsOption, bool p_Status);
    // The same request stored only; it leaves with the next replay.
    static void QueueSettingsOption(E_SettingsOption p_SettingsOption, bool p_Status);
    // A "settings_update" with the push token; stored only, it leaves with the next replay.
    static void UpdatePushToken(const std::string& p_Token);
};

}  // namespace gridlark
