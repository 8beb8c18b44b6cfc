#pragma once
// The privacy options: the player's id and deletion token, the privacy policy, the data-access and
// account-deletion pages (opened with a token that names the account), the consent service's settings
// (where consent is asked) and the personalised-ads switch (where the server offers it).
#include <string>

#include "foundation/ScreenBase.h"

namespace gridlark::platform {
class GameObject;
class RectTransform;
class Text;
}  // namespace gridlark::platform

namespace gridlark {

class PrivacyOptionsSwitch;

class PrivacyOptionsScreen final : public ScreenBase {
  public:
    static constexpr float POPUP_BASE_HEIGHT = 1240;
    static constexpr float CONSENT_SETTINGS_GROUP_HEIGHT = 150;
    static constexpr float PERSONALIZED_ADS_GROUP_HEIGHT = 160;

    // Set in the scene.
    platform::Text* _userIdText = nullptr;
    platform::Text* _deletionTokenText = nullptr;
    platform::RectTransform* _popupRectTransform = nullptr;
    platform::GameObject* _consentSettingsGroup = nullptr;
    platform::GameObject* _personalizedAdsGroup = nullptr;
    PrivacyOptionsSwitch* _personalizedAdsSwitch = nullptr;
    // The rows under each optional group, moved up when the group hides.
    platform::RectTransform* _belowConsentSettings = nullptr;

    void ShowScreen(bool p_Open) override;
    void Button_PrivacyPolicy();
    void Button_DataAccessRequest();
    void Button_ConsentSettings();
    // Opens the deletion page, then quits the app.
    void Button_AccountDeletion();
    // Switched off, the restart pop-up asks whether to restart with the new choice.
    void Toggle_PersonalizedAds(bool p_Status);

  private:
    void OpenScreenBehaviuour();
};

// Opens a page of the maker's site named in the settings' "pages" ("privacyPolicy", "termsOfService",
// ...) with p_suffix after its address; a page the settings do not name is logged.
void OpenPage(const std::string& p_name, const std::string& p_suffix = {});

// Registers the screen (PrivacyOptions) and its restart pop-up (Popup_PrivacyOptionsRestartGame).
void RegisterPrivacyOptionsScreens();

}  // namespace gridlark
