/*
 * Builds the settings page in code and runs it while it is open. BuildSettingsScreen creates the
 * frame and the controller first, then a PageBuilder appends rows to the controller's _rows, so
 * the order of creation is the order on the page. Rows get no position when they are built:
 * LayOutRows stacks the active ones, so their visibility has to be settled before it runs.
 * ShowScreen settles it on opening, from the screen catalog and the experiment groups, and pauses
 * a game lying underneath, which closing resumes. Awake subscribes the handlers that follow
 * language, account and mistake limit changes.
 */
#include "menus/SettingsScreenController.h"

#include <fmt/format.h>

#include <string>
#include <utility>

#include "engine/SudokuGameSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/AppSettings.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/LocalizationManager.h"
#include "foundation/Notation.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreensManager.h"
#include "foundation/SettingsSO.h"
#include "foundation/SkinModifier.h"
#include "menus/MainUIBottomGroupManager.h"
#include "menus/SettingsPopups.h"
#include "menus/SettingsSwitchController.h"
#include "menus/ShellPage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/AdsManager.h"
#include "services/ApiManager.h"
#include "services/UserAuthRegisterAPI.h"
#include "services/UserDataSO.h"

namespace gridlark {
namespace {

using namespace platform;
using G = E_SkinGroup;
using T = E_SwitchType;

// Taken off both sides of a row: inside content 1000 wide, a row is 1000 - 2 * 40 = 920 wide.
constexpr float kSideMargin = 40;
constexpr float kButtonRowHeight = 156;
constexpr float kFooterHeight = 200;

struct SwitchRow {
    T type;
    const char* key;
};
struct Section {
    const char* headingKey;
    std::vector<SwitchRow> rows;
};
// The page's switches by section, in the order they show.
const std::vector<Section>& Sections() {
    // Built on the first call and shared afterwards, so the returned reference stays valid. Each
    // switch key has to start with "settings_", because PageBuilder::Switch cuts that many
    // characters off to name the row.
    static const std::vector<Section> sections = {
        {"settings_general",
         {{T::soundEffects, "settings_sound_effects"},
          {T::vibrations, "settings_vibrations"},
          {T::darkMode, "settings_dark_mode"},
          {T::pushNotifications, "settings_push_notifications"}}},
        {"settings_gameplay",
         {{T::timer, "settings_timer"},
          {T::displayExperience, "settings_display_experience"},
          {T::displayScore, "settings_display_score"},
          {T::mistakeLimit, "settings_mistake_limit"},
          {T::hideUsedNumbers, "settings_hide_used_numbers"},
          {T::highlightAreas, "settings_highlight_areas"},
          {T::HighlightIdenticalNumbers, "settings_highlight_identical_numbers"},
          {T::autoRemoveNotes, "settings_auto_remove_notes"},
          {T::lightningMode, "settings_lightning_mode"},
          {T::magicNote, "settings_magic_note"},
          {T::automaticAutoComplete, "settings_automatic_autocomplete"},
          {T::sudokuStreakCounter, "settings_sudoku_streak_counter"}}},
    };
    return sections;
}

// A row that opens a screen shows only once that screen is part of the game.
bool HasScreen(E_ScreenName p_screen) {
    // Asks the catalog rather than the screens manager, so the answer depends on what was
    // registered, not on what is open.
    if (ScreenCatalog::Find(p_screen)) return true;
    Log::WarningOnce(fmt::format("[Settings] The {} row stays hidden: the game has no such screen yet",
                                 ScreenNameText(p_screen)));
    return false;
}

ScreensManager* Screens() { return ScreensManager::Instance; }

// Adds the page's rows, top to bottom, under the scroll content.
struct PageBuilder {
    GameObject* content = nullptr;
    SettingsScreenController* screen = nullptr;

    // Stretches the row across the content and hangs it from its top edge, so LayOutRows can place
    // it with a single y offset. The height is stored beside the object because the stacking reads
    // it from _rows, not from the rectangle; changing a row's size later means changing both.
    GameObject* Row(const std::string& p_name, float p_height) {
        GameObject* row = ui::CreateObject(content, p_name);
        RectTransform& rect = row->rectTransform();
        rect.SetAnchors({0, 1}, {1, 1});
        rect.SetPivot({0.5f, 1});
        rect.SetSizeDelta({-2 * kSideMargin, p_height});
        screen->_rows.emplace_back(row, p_height);
        return row;
    }

    // The text is aligned to the bottom of its 100 units, which leaves the free space above it and
    // ties the heading to the rows that follow.
    void Heading(const std::string& p_key) {
        Text* text = boardui::KeyText(Row("Heading_" + p_key, SettingsScreenController::SEPARATOR_HEIGHT),
                                      "Text", p_key, 40, G::grayscale_dark, true);
        ui::SetRect(text->gameObject(), {0, 0}, {1, 1}, {20, 0}, {-20, -10});
        text->SetAlignment(TextAlignH::Left, TextAlignV::Bottom);
    }

    // A card row with its label on the left and a button over the whole card.
    struct Card {
        Button* button;
        GameObject* card;
        Text* label;
    };
    // p_labelRight is the room kept free at the right for what the caller puts there: a switch
    // passes 300 for a track 240 wide set in by 40, a link passes 140 for an icon 60 wide set in
    // by 50. The label shrinks from 44 down to 26 before a long translation would reach into that
    // room.
    Card CardRow(const std::string& p_name, const std::string& p_key, float p_height, float p_labelRight) {
        GameObject* row = Row(p_name, p_height);
        Image* card = boardui::SkinImage(row, "Card", G::dialog_background_primary, 36);
        // The inset of 8 above and below makes the gap between cards: two neighbouring rows show
        // 16 units between them, and a 156 high row has a card of 140.
        ui::SetRect(card->gameObject(), {0, 0}, {1, 1}, {0, 8}, {0, -8});
        card->SetRaycastTarget(true);
        Text* label = boardui::KeyText(card->gameObject(), "Label", p_key, 44, G::text_primary, false);
        ui::SetRect(label->gameObject(), {0, 0}, {1, 1}, {40, 0}, {-p_labelRight, 0});
        label->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
        label->SetAutoSize(true, 26, 44);
        auto* button = row->AddComponent<Button>();
        // The button sits on the row itself, while the card is the graphic it tints and the one
        // that takes the touches.
        button->SetTargetGraphic(card);
        return {button, card->gameObject(), label};
    }

    SettingsSwitchController* Switch(const SwitchRow& p_row) {
        // Moves the pointer past the nine characters of the prefix, so "settings_dark_mode" names
        // the row "Switch_dark_mode". A key shorter than the prefix would be read beyond its end.
        const std::string name = fmt::format("Switch_{}", p_row.key + std::string_view("settings_").size());
        const auto [button, card, label] =
            CardRow(name, p_row.key, SettingsScreenController::SWITCH_HEIGHT, 300);
        Image* track = boardui::SkinImage(card, "Track", G::primary, 50);
        ui::Place(track->gameObject(), {1, 0.5f}, {-40, 0}, {240, 100});
        Image* knob = boardui::SkinCircle(track->gameObject(), "Knob", G::dialog_background_primary);
        // The knob starts in the middle, which is neither on nor off; InitSwitchButton moves it to
        // its real side when the page opens.
        ui::Place(knob->gameObject(), {0.5f, 0.5f}, {0, 0}, {84, 84});
        Image* dot = boardui::SkinCircle(knob->gameObject(), "Dot", G::primary);
        ui::Place(dot->gameObject(), {0.5f, 0.5f}, {0, 0}, {32, 32});
        // The controller recolours the dot and the track with the state, while the knob around the
        // dot keeps its own colour. The dot is a child of the knob, so moving the knob carries it
        // along.
        auto* controller = button->gameObject()->AddComponent<SettingsSwitchController>();
        controller->switchType = p_row.type;
        controller->switchCircleRectTransform = &knob->rectTransform();
        controller->switchCircleSkinModifier = boardui::SkinOf(dot);
        controller->switchButtonSkinModifier = boardui::SkinOf(track);
        button->onClick.AddListener([controller] { controller->SwitchBehaviourButton(); });
        screen->_switchControllerList.push_back(controller);
        return controller;
    }

    Card Link(const std::string& p_name, const std::string& p_key, const std::string& p_glyph,
              void (SettingsScreenController::*p_action)(), float p_height = kButtonRowHeight) {
        const Card row = CardRow(p_name, p_key, p_height, 140);
        Image* icon = boardui::Icon(row.card, "Icon", p_glyph, 60, G::primary);
        ui::Place(icon->gameObject(), {1, 0.5f}, {-50, 0}, {60, 60});
        // The listener outlives this builder, which is a local of BuildSettingsScreen, so it
        // captures a copy of the screen pointer instead of the builder's this.
        SettingsScreenController* target = screen;
        row.button->onClick.AddListener([target, p_action] { (target->*p_action)(); });
        return row;
    }

    // A provider's sign-in (or sign-out) row and the unlink row that shows under it while connected.
    void Account(const std::string& p_name, const std::string& p_glyph,
                 void (SettingsScreenController::*p_auth)(), void (SettingsScreenController::*p_revoke)(),
                 GameObject*& o_auth, LocalizedLabel*& o_label, GameObject*& o_revoke) {
        using S = SettingsScreenController;
        // The label starts with an empty key because its wording depends on whether the account is
        // connected. The label and both row objects go out through the reference parameters, so
        // UpdateAuthButtons can reach them later.
        const Card auth = Link(p_name + "Auth", "", p_glyph, p_auth, S::BASE_AUTH_GROUP_HEIGHT);
        o_auth = auth.button->gameObject();
        o_label = auth.label->GetComponent<LocalizedLabel>();
        // The two heights add up to the group's full height: 170 for the sign-in row and 320 - 170
        // = 150 for the unlink row.
        o_revoke = Link(p_name + "Revoke", "settings_unlink_account", "link_off", p_revoke,
                        S::REVOKE_AUTH_GROUP_HEIGHT - S::BASE_AUTH_GROUP_HEIGHT)
                       .button->gameObject();
    }
};

ScreenBase* BuildSettingsScreen(GameObject* p_parent) {
    // Lives until the function returns, so it spans the creation of the page, its rows and its
    // pop-ups.
    SceneManager::WakeBatch batch;
    ShellPage page = ShellPage::Make(p_parent, "SettingsScreen", "settings");
    ScrollRect* scroll = page.AddScrollBody();
    // The controller has to exist before the first row, since rows are recorded in it and their
    // buttons call it.
    auto* screen = page.frame.Finish<SettingsScreenController>(E_ScreenName::Settings);
    screen->screenScrollRect = scroll;
    screen->screenContentRectTransform = scroll->content;

    PageBuilder rows{scroll->content->gameObject(), screen};
    using S = SettingsScreenController;
    rows.Heading("settings_account");
    // Heading returns nothing, so its row is taken from the end of _rows; this must stay directly
    // after the Heading call, before another row is added.
    screen->_authHeadingObject = screen->_rows.back().first;
    rows.Account("Google", "android", &S::AuthGoogleButton, &S::ButtonRevokeGoogle,
                 screen->_googleAuthButtonObject, screen->_googleAuthButtonLabel,
                 screen->_googleRevokeButtonObject);
    rows.Account("Apple", "phone_iphone", &S::AuthAppleButton, &S::ButtonRevokeApple,
                 screen->_appleAuthButtonObject, screen->_appleAuthButtonLabel,
                 screen->_appleRevokeButtonObject);
    for (const Section& section : Sections()) {
        rows.Heading(section.headingKey);
        for (const SwitchRow& row : section.rows) {
            SettingsSwitchController* controller = rows.Switch(row);
            // These three switches belong to experiments, so their row objects are kept for
            // C_InitSwitchButtons to show or hide. The other switches need no handle of their own
            // and are reached through _switchControllerList.
            if (row.type == T::automaticAutoComplete)
                screen->_automaticAutocompleteObject = controller->gameObject();
            if (row.type == T::sudokuStreakCounter)
                screen->_sudokuStreakCounterSwitchObject = controller->gameObject();
            if (row.type == T::displayScore) screen->_displayScoreSwitchObject = controller->gameObject();
        }
    }
    rows.Heading("settings_more");
    screen->_howToPlayRowObject =
        rows.Link("HowToPlay", "how_to_play", "school", &S::HowToPlayButton).button->gameObject();
    screen->_languageRowObject =
        rows.Link("Language", "settings_language", "language", &S::ChangeLanguageButton).button->gameObject();
    // The contact and terms rows open a web address instead of a game screen, so they do not
    // depend on the catalog and their objects are not kept.
    rows.Link("Contact", "settings_contact", "mail", &S::AskForHelpButton);
    rows.Link("Terms", "settings_terms_of_service", "description", &S::TermsOfServiceButton);
    screen->_privacyRowObject =
        rows.Link("Privacy", "settings_privacy_options", "shield", &S::Button_PrivacyOptions)
            .button->gameObject();

    // Being a normal row, the footer scrolls with the page and moves up when rows above it are
    // hidden. The version takes its upper half and the player's id the lower.
    GameObject* footer = rows.Row("Footer", kFooterHeight);
    screen->versionLabel = boardui::SkinText(footer, "Version", "", 34, G::grayscale_dark);
    ui::SetRect(screen->versionLabel->gameObject(), {0, 0.5f}, {1, 1}, {0, 0}, {0, 0});
    screen->userIdLabel = boardui::SkinText(footer, "UserId", "", 34, G::grayscale_dark);
    ui::SetRect(screen->userIdLabel->gameObject(), {0, 0}, {1, 0.5f}, {0, 0}, {0, 0});
    // The pop-ups are parented to the frame's content and not to the scroll content, so they stay
    // put while the page scrolls. ShowScreen dereferences both pop-up pointers on closing, so they
    // must be set before the page is first closed.
    BuildSettingsPopups(*screen, page.frame.content);
    return screen;
}

}  // namespace

void SettingsScreenController::Awake() {
    ScreenBase::Awake();
    // Both calls are needed on a language change, because the sign-in labels are chosen by code
    // and not by a fixed key.
    LocalizationManager::OnLanguageUpdate.Subscribe(*this, [this] {
        UpdateDynamicTextsHandle();
        UpdateAuthButtons();
    });
    SettingsSO::OnAllowMistakeLimitChanged.Subscribe(
        *this, [this](bool p_state) { MistakesBlockedHandle(p_state); });
    // The account service has to exist by the time the page wakes. Sign-in results carry a status
    // that the handlers must look at, while the unlink events carry none.
    AccountConnectAPI& accounts = *ApiManager::AccountConnect();
    accounts.OnGoogleSignIn.Subscribe(*this,
                                      [this](E_ConnectStatus p_status) { GoogleSignInHandle(p_status); });
    accounts.OnAppleSignIn.Subscribe(*this,
                                     [this](E_ConnectStatus p_status) { AppleSignInHandle(p_status); });
    accounts.OnGoogleRevoke.Subscribe(*this, [this] { GoogleSignOutHandle(); });
    accounts.OnAppleRevoke.Subscribe(*this, [this] { AppleSingOutHandle(); });
}

// Looks through the whole screen stack, so it also holds when the game is not the topmost screen.
// Without a screens manager the answer is no.
bool SettingsScreenController::OverGame() const {
    return Screens() && Screens()->IsScreenAtQueue(E_ScreenName::Game);
}

void SettingsScreenController::ShowScreen(bool p_open) {
    // Read before the base call, which changes it. Comparing the two lets a repeated open or close
    // return early, so the game timer and the banner are switched once for each real change.
    const bool wasOpen = IsScreenOpen();
    ScreenBase::ShowScreen(p_open);
    if (wasOpen == p_open) return;
    if (!p_open) {
        // The pop-ups are not in the screen stack, so closing the page would not close them; one
        // left open would still be there at the next opening. The back button is given back to the
        // page for the same reason.
        ShowPopup(*_revokePopup, false);
        ShowPopup(*mistakesBlockedPopup, false);
        SetCanBackButtonCloseScreen(true);
        // Evaluated afresh on closing: if the game has left the stack in the meantime, neither its
        // timer nor its banner is started again.
        if (OverGame()) {
            DataManager::GameData()->ResumeGameTimer();
            DataManager::Ads()->ShowBanner(true);
        }
        return;
    }
    if (MainUIBottomGroupManager::Instance)
        MainUIBottomGroupManager::Instance->SelectMenuItem(E_MainMenu::None);
    if (OverGame()) {
        DataManager::GameData()->PauseGameTimer();
        DataManager::Ads()->ShowBanner(false);
    }
    // These rows are switched before the routine below starts, because it ends in LayOutRows,
    // which leaves inactive rows out.
    _howToPlayRowObject->SetActive(HasScreen(E_ScreenName::HowToPlay));
    _languageRowObject->SetActive(HasScreen(E_ScreenName::ChangeLanguage));
    _privacyRowObject->SetActive(HasScreen(E_ScreenName::PrivacyOptions));
    // Replace means that a quick second opening takes the place of an earlier run instead of
    // adding one beside it.
    _switchesHandle.Start(this, C_InitSwitchButtons(), StartMode::Replace);
    UpdateAuthButtons();
    UpdateDynamicTextsHandle();
}

Routine SettingsScreenController::C_InitSwitchButtons() {
    for (SettingsSwitchController* row : _switchControllerList) row->InitSwitchButton();
    const ABTestSO* ab = DataManager::ABTest();
    // The control group does not get the row, while a player in any other group of the experiment
    // does. The check is made at each opening, so a changed group shows up the next time the page
    // opens.
    _automaticAutocompleteObject->SetActive(ab->AutomaticAutoComplete() !=
                                            AB_AutomaticAutoComplete::A_Control);
    _sudokuStreakCounterSwitchObject->SetActive(ab->SudokuStreakCounter() !=
                                                AB_SudokuStreakCounter::A_Control);
    _displayScoreSwitchObject->SetActive(ab->ScoreSystem() != AB_ScoreSystem::A_Control);
    // The height must be known before the scroll position is set, since that position is a
    // fraction of the scrollable length; 1 is the top.
    LayOutRows();
    screenScrollRect->SetVerticalNormalizedPosition(1);
    co_return;
}

// Walks the rows with a running offset that starts at 20. With a heading of 100, a sign-in row of
// 170 and a hidden unlink row, they land at -20 and -120 and the next row at -290. If that next
// row were the 200 high footer and the last one, the content would be 490 + 40 = 530 high.
void SettingsScreenController::LayOutRows() {
    float y = 20;
    for (auto& [row, height] : _rows) {
        // Tests the row's own flag, so the result is the same whether or not the page around it is
        // active.
        if (!row->activeSelf()) continue;
        row->rectTransform().SetAnchoredPosition({0, -y});
        y += height;
    }
    screenContentRectTransform->SetSizeDelta({0, y + 40});
}

void SettingsScreenController::UpdateDynamicTextsHandle() {
    // Set from code and not by key, so ShowScreen and the language event both have to call this.
    versionLabel->SetText("V" + std::string(UserAuthRegisterAPI::APP_VERSION));
    userIdLabel->SetText("ID: " + Notation::SpacedNumber(DataManager::UserData()->userId));
}

// This row and the next two are shown only if HasScreen found their screen when the page opened.
void SettingsScreenController::HowToPlayButton() { Screens()->ShowScreen(E_ScreenName::HowToPlay); }
void SettingsScreenController::ChangeLanguageButton() { Screens()->ShowScreen(E_ScreenName::ChangeLanguage); }
void SettingsScreenController::Button_PrivacyOptions() {
    Screens()->ShowScreen(E_ScreenName::PrivacyOptions);
}
void SettingsScreenController::CloseCurrentScreen() { Screens()->CloseCurrentScreen(); }

void SettingsScreenController::AskForHelpButton() {
    // The id goes in as a plain number, unlike the spaced form in the footer, and the query has to
    // stand before the # part to be sent with the request.
    Device::OpenURL(fmt::format("{}?userid={}#block-contact", AppSettings::ContactPageUrl(),
                                DataManager::UserData()->userId));
}

void SettingsScreenController::TermsOfServiceButton() {
    std::string site = AppSettings::WebSiteUrl();
    // The slash is added only when it is missing, so both ways of writing the site address give
    // one slash before the path. The empty test comes first because back() on an empty string is
    // undefined.
    if (!site.empty() && site.back() != '/') site += '/';
    Device::OpenURL(site + "legal/tos-sudoku.pdf");
}

// Hands over the builder function without building anything; until this has run, a catalog lookup
// for Settings has no builder from here.
void RegisterSettingsScreen() { ScreenCatalog::Register(E_ScreenName::Settings, BuildSettingsScreen); }

}  // namespace gridlark
