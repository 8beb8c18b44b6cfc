/*
 * Builds the privacy page and its restart pop-up and acts on their buttons. Each opening reads the
 * ids and two flags afresh, hides the optional groups that do not apply, closes the gap they leave
 * and shortens the card to match. Web pages go through OpenPage, which joins an address from the
 * settings with an optional suffix. Turning personalised ads on is stored at once; turning them
 * off opens the pop-up, and that choice is stored when the player agrees to restart. The builder
 * must set the screen's fields before the first opening, since the layout code uses them
 * unchecked.
 */
#include "menus/PrivacyOptionsScreen.h"

#include <string>
#include <vector>

#include "foundation/AppSettings.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/GameManager.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreensManager.h"
#include "foundation/SkinModifier.h"
#include "menus/PrivacyOptionsSwitch.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/ApiManager.h"
#include "services/ConsentManager.h"
#include "services/PrivacyOptionsDataSO.h"
#include "services/UserAuthRegisterAPI.h"
#include "services/UserDataSO.h"

namespace gridlark {
namespace {

using namespace platform;
using G = E_SkinGroup;

PrivacyOptionsDataSO& Privacy() { return *DataManager::PrivacyOptionsData(); }

constexpr float kCardWidth = 960;
constexpr float kRowWidth = 820;

// p_top counts down from the top edge of the parent, hence the minus sign. Callers stack the rows
// by hand: a row at 350 that is 140 high puts the next one at 490.
GameObject* Row(GameObject* p_card, const std::string& p_name, float p_top, float p_height) {
    GameObject* row = ui::CreateObject(p_card, p_name);
    ui::Place(row, {0.5f, 1}, {0, -p_top}, {kRowWidth, p_height});
    return row;
}

// Returns the value text rather than the row, so the screen can fill it at each opening. The
// label's 420 and the value's 400 use up the row's 820, so widening one means narrowing the other.
Text* LabelledValue(GameObject* p_card, const std::string& p_name, const std::string& p_key, float p_top) {
    GameObject* row = Row(p_card, p_name, p_top, 100);
    Text* label = boardui::KeyText(row, "Label", p_key, 40, G::text_primary);
    label->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
    ui::Place(label->gameObject(), {0, 0.5f}, {0, 0}, {420, 90});
    Text* value = boardui::SkinText(row, "Value", "", 40, G::text_primary, true);
    value->SetAlignment(TextAlignH::Right, TextAlignV::Middle);
    ui::Place(value->gameObject(), {1, 0.5f}, {0, 0}, {400, 90});
    return value;
}

Button* RowButton(GameObject* p_parent, const std::string& p_name, const std::string& p_key, bool p_primary) {
    Button* button = boardui::SkinButton(p_parent, p_name, p_key, p_primary ? G::primary : G::grayscale_light,
                                         p_primary ? G::dialog_background_primary : G::text_primary, 50, 42);
    ui::Place(button->gameObject(), {0.5f, 0.5f}, {0, 0}, {kRowWidth, 120});
    return button;
}

// The track carries both the widget and the button, so a tap on it flips the switch; for this the
// track has to take raycasts. The knob's offset of -72 leaves 10 to the track's left edge: 130 -
// 72 - 48. InitSwitch later moves it to the place that fits the stored choice.
PrivacyOptionsSwitch* BuildSwitch(GameObject* p_parent) {
    Image* track = boardui::SkinImage(p_parent, "Switch", G::grayscale_light, 50);
    ui::Place(track->gameObject(), {1, 0.5f}, {0, 0}, {260, 110});
    Image* knob = boardui::SkinCircle(track->gameObject(), "Knob", G::dialog_background_primary);
    ui::Place(knob->gameObject(), {0.5f, 0.5f}, {-72, 0}, {96, 96});
    Image* dot = boardui::SkinCircle(knob->gameObject(), "Dot", G::grayscale_light);
    ui::Place(dot->gameObject(), {0.5f, 0.5f}, {0, 0}, {40, 40});
    auto* widget = track->gameObject()->AddComponent<PrivacyOptionsSwitch>();
    widget->switchCircleRectTransform = &knob->rectTransform();
    widget->switchButtonSkinModifier = boardui::SkinOf(track);
    widget->switchCircleSkinModifier = boardui::SkinOf(dot);
    track->SetRaycastTarget(true);
    auto* button = track->gameObject()->AddComponent<Button>();
    button->onClick.AddListener([widget] { widget->Button_Switch(); });
    return widget;
}

ScreenBase* BuildPrivacyOptionsScreen(GameObject* p_parent) {
    SceneManager::WakeBatch batch;
    const boardui::PopupFrame frame = boardui::MessagePopup(
        p_parent, "PrivacyOptions", {kCardWidth, PrivacyOptionsScreen::POPUP_BASE_HEIGHT});
    GameObject* card = frame.card->gameObject();
    auto* screen = frame.root->AddComponent<PrivacyOptionsScreen>();
    screen->screenObject = frame.content;
    screen->darkUnderlay = frame.underlay->gameObject();
    screen->screenType = E_ScreenType::Overlay;
    screen->cachedScreenName = E_ScreenName::PrivacyOptions;
    screen->_popupRectTransform = &frame.card->rectTransform();

    Text* title = boardui::KeyText(Row(card, "Title", 30, 110), "Text", "privacy_options_title", 60,
                                   G::text_primary, true);
    title->rectTransform().Stretch();
    screen->_userIdText = LabelledValue(card, "UserId", "privacy_options_user_id", 150);
    screen->_deletionTokenText = LabelledValue(card, "DeletionToken", "privacy_options_deletion_token", 250);
    RowButton(Row(card, "PrivacyPolicy", 350, 140), "Button", "privacy_options_policy", false)
        ->onClick.AddListener([screen] { screen->Button_PrivacyPolicy(); });
    RowButton(Row(card, "DataAccess", 490, 140), "Button", "privacy_options_data_access", false)
        ->onClick.AddListener([screen] { screen->Button_DataAccessRequest(); });
    RowButton(Row(card, "AccountDeletion", 630, 140), "Button", "privacy_options_account_deletion", false)
        ->onClick.AddListener([screen] { screen->Button_AccountDeletion(); });

    // The optional groups and what follows them sit in one block that moves up when a group hides.
    GameObject* below = Row(card, "Optional", 775, 440);
    // The fixed rows end at 630 + 140 = 770, just above this block at 775. Its height of 440 is
    // what both groups and the close row need together: 150 + 160 + 130.
    screen->_belowConsentSettings = &below->rectTransform();
    screen->_consentSettingsGroup =
        Row(below, "ConsentSettings", 0, PrivacyOptionsScreen::CONSENT_SETTINGS_GROUP_HEIGHT);
    ui::Place(screen->_consentSettingsGroup, {0.5f, 1}, {0, 0}, {kRowWidth, 150});
    RowButton(screen->_consentSettingsGroup, "Button", "privacy_options_consent_settings", false)
        ->onClick.AddListener([screen] { screen->Button_ConsentSettings(); });
    // Created without a place or size, because both are set at each opening, when it is known
    // whether the consent row stands above it.
    screen->_personalizedAdsGroup = ui::CreateObject(below, "PersonalizedAds");
    Text* adsLabel = boardui::KeyText(screen->_personalizedAdsGroup, "Label",
                                      "privacy_options_personalized_ads", 40, G::text_primary);
    adsLabel->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
    adsLabel->SetWrap(true);
    ui::Place(adsLabel->gameObject(), {0, 0.5f}, {0, 0}, {540, 150});
    screen->_personalizedAdsSwitch = BuildSwitch(screen->_personalizedAdsGroup);
    screen->_personalizedAdsSwitch->_OnSwitch.AddListener(
        [screen](bool p_on) { screen->Toggle_PersonalizedAds(p_on); });

    // OpenScreenBehaviuour finds this row by the name "Close" to move it, so the name must stay
    // the same in both places.
    Button* close = RowButton(ui::CreateObject(below, "Close"), "Button", "close", true);
    close->onClick.AddListener([] { ScreensManager::Instance->CloseCurrentScreen(); });
    return screen;
}

ScreenBase* BuildRestartPopup(GameObject* p_parent) {
    SceneManager::WakeBatch batch;
    const boardui::PopupFrame frame =
        boardui::MessagePopup(p_parent, "PrivacyOptionsRestartGame", {860, 560});
    GameObject* card = frame.card->gameObject();
    Text* message =
        boardui::KeyText(card, "Message", "privacy_options_restart_message", 46, G::dialog_message_text);
    message->SetWrap(true);
    ui::Place(message->gameObject(), {0.5f, 1}, {0, -70}, {780, 260});
    auto* popup = frame.root->AddComponent<ScreenBase>();
    popup->screenObject = frame.content;
    popup->darkUnderlay = frame.underlay->gameObject();
    popup->screenType = E_ScreenType::Overlay;
    popup->cachedScreenName = E_ScreenName::Popup_PrivacyOptionsRestartGame;
    Button* later = boardui::SkinButton(card, "Later", "privacy_options_restart_later", G::grayscale_light,
                                        G::text_primary, 50, 42);
    ui::Place(later->gameObject(), {0.5f, 0}, {-200, 60}, {360, 130});
    // Not now: the choice stays as it was stored, and the switch shows it again at the next opening.
    later->onClick.AddListener([] { ScreensManager::Instance->CloseCurrentScreen(); });
    Button* restart = boardui::SkinButton(card, "Restart", "privacy_options_restart_now", G::primary,
                                          G::dialog_background_primary, 50, 42);
    ui::Place(restart->gameObject(), {0.5f, 0}, {200, 60}, {360, 130});
    // The off choice is stored on agreement, not by the switch itself, and ahead of the restart.
    restart->onClick.AddListener([] {
        Privacy().SetUsingPersonalizedAdsStatus(false);
        GameManager::RestartGame();
    });
    return popup;
}

}  // namespace

void PrivacyOptionsScreen::ShowScreen(bool p_Open) {
    ScreenBase::ShowScreen(p_Open);
    if (p_Open) OpenScreenBehaviuour();
}

// The card loses the height of each hidden group: it is 1240 with both shown, 1090 without
// consent, 1080 without ads and 930 without either.
void PrivacyOptionsScreen::OpenScreenBehaviuour() {
    float height = POPUP_BASE_HEIGHT;
    _userIdText->SetText(Privacy().UserId());
    _deletionTokenText->SetText(Privacy().DeletionToken());
    const bool consent = DataManager::UserData()->MustShowCMP;
    _consentSettingsGroup->SetActive(consent);
    if (!consent) height -= CONSENT_SETTINGS_GROUP_HEIGHT;
    const bool ads = Privacy().MustShowPersonalizedAds;
    _personalizedAdsGroup->SetActive(ads);
    // Setting the switch from the stored choice also undoes an "off" left showing after the player
    // put the restart off.
    if (ads)
        _personalizedAdsSwitch->InitSwitch(Privacy().IsUsingPersonalizedAds());
    else
        height -= PERSONALIZED_ADS_GROUP_HEIGHT;
    // The visible rows of the block, one under the other.
    float top = 0;
    // Each visible group pushes the next row down. With both, the ads stand at 150 and Close at
    // 310; the block starts at 775, so Close ends at 775 + 310 + 130 = 1215, 25 above the card's
    // bottom at 1240. A hidden group takes the same amount from both sums, so the 25 stays. A
    // change to a group's height must keep this balance.
    if (consent) top += CONSENT_SETTINGS_GROUP_HEIGHT;
    if (ads) {
        ui::Place(_personalizedAdsGroup, {0.5f, 1}, {0, -top}, {820, PERSONALIZED_ADS_GROUP_HEIGHT});
        top += PERSONALIZED_ADS_GROUP_HEIGHT;
    }
    ui::Place(_belowConsentSettings->gameObject()->Find("Close"), {0.5f, 1}, {0, -top}, {820, 130});
    _popupRectTransform->SetSizeDelta({_popupRectTransform->sizeDelta().x, height});
}

void PrivacyOptionsScreen::Button_PrivacyPolicy() { OpenPage("privacyPolicy"); }

void PrivacyOptionsScreen::Button_DataAccessRequest() { OpenPage("dataAccess", Privacy().DataAccessToken()); }

// Without the consent component the tap does nothing.
void PrivacyOptionsScreen::Button_ConsentSettings() {
    // The consent service lives beside the request hub's modules.
    if (auto* consent = ApiManager::UserAuthRegister()->GetComponent<ConsentManager>())
        consent->ShowSecondLayer();
}

// The page is handed over before the app quits; the other order could lose it.
void PrivacyOptionsScreen::Button_AccountDeletion() {
    OpenPage("deletionData", Privacy().DataAccessToken());
    Engine::Current().Quit();
}

// Runs from the switch's event, after the switch has already changed its look. Switching off
// stores nothing here: the pop-up decides, so until then the switch can show "off" while the
// stored choice is still "on".
void PrivacyOptionsScreen::Toggle_PersonalizedAds(bool p_Status) {
    if (p_Status) {
        // Switched on again: the choice is stored as it is shown.
        Privacy().SetUsingPersonalizedAdsStatus(true);
        return;
    }
    ScreensManager::Instance->ShowScreen(E_ScreenName::Popup_PrivacyOptionsRestartGame);
}

// The suffix is joined on with no separator, so an address that takes a token must already end in
// whatever has to stand before it.
void OpenPage(const std::string& p_name, const std::string& p_suffix) {
    const std::string url = AppSettings::PageUrl(p_name);
    if (url.empty()) {
        Log::Warningf("[PrivacyOptionsScreen] The settings name no \"{}\" page", p_name);
        return;
    }
    Device::OpenURL(url + p_suffix);
}

// Both entries are needed: Toggle_PersonalizedAds opens the pop-up by its own screen name.
void RegisterPrivacyOptionsScreens() {
    ScreenCatalog::Register(E_ScreenName::PrivacyOptions, BuildPrivacyOptionsScreen);
    ScreenCatalog::Register(E_ScreenName::Popup_PrivacyOptionsRestartGame, BuildRestartPopup);
}

}  // namespace gridlark
