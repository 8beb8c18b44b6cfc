/*
 * Builds the invite screen and its thank-you pop-up and runs the three ways to share. Opening the
 * screen requests a link; the answer arrives later by event and is kept in _generatedDynamicLink,
 * from which each press builds its message. Mail and SMS report no result, so they set
 * _shareActionWasDone and the thanks wait for the soft-close event, while the share sheet answers
 * through a callback. Both paths meet in Confirmation.
 */
#include "social/InviteScreenController.h"

#include <fmt/format.h>

#include "foundation/AppSettings.h"
#include "foundation/BoardUi.h"
#include "foundation/LocalizationManager.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreenFrame.h"
#include "foundation/ScreensManager.h"
#include "foundation/SoftCloseManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/net/UrlCodec.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/AnalyticsManager.h"
#include "social/FriendsInviteSO.h"
#include "social/InviteLinkGenerator.h"
#include "social/InvitePopupHead.h"

namespace gridlark {
namespace {

using namespace platform;
using G = E_SkinGroup;

// The crash reporter's record of how the last invite was shared.
constexpr const char* kShareMethodKey = "InviteShare";

// Does nothing while no ScreensManager exists.
void Open(E_ScreenName p_screen) {
    if (ScreensManager::Instance) ScreensManager::Instance->ShowScreen(p_screen);
}

ScreenBase* BuildInviteScreen(GameObject* p_parent) {
    SceneManager::WakeBatch batch;
    const boardui::PopupFrame frame = boardui::MessagePopup(p_parent, "InviteScreen", {900, 1100});
    GameObject* card = frame.card->gameObject();
    InvitePopupHead(card, G::primary, "group_add", "invite_friends_title", "invite_friends_description", 150);
    // Created without text; Start fills in the amount.
    Text* coins = boardui::SkinText(card, "Reward", "", 50, G::text_highlight, true);
    ui::Place(coins->gameObject(), {0.5f, 1}, {0, -510}, {780, 80});

    auto* screen = frame.root->AddComponent<InviteScreenController>();
    screen->screenObject = frame.content;
    screen->darkUnderlay = frame.underlay->gameObject();
    screen->screenType = E_ScreenType::Overlay;
    screen->cachedScreenName = E_ScreenName::FeatureInvite;
    screen->coinsAmountLabel = coins;

    // One record per way to share, with the method its button calls, so a single loop builds all
    // the buttons and a new way needs only a new row. The positions below are laid out for three.
    struct Way {
        const char* name;
        const char* key;
        const char* glyph;
        void (InviteScreenController::*press)();
    };
    const Way ways[] = {{"Email", "invite_friends_email", "mail", &InviteScreenController::EmailButton},
                        {"Sms", "invite_friends_sms", "sms", &InviteScreenController::SmsButton},
                        {"Share", "invite_friends_share", "share", &InviteScreenController::ShareButton}};
    for (size_t i = 0; i < std::size(ways); ++i) {
        Button* button =
            boardui::SkinButton(card, ways[i].name, "", G::primary, G::dialog_background_primary, 40, 40);
        // The index gives x = -270, 0 and 270; with a width of 240 that leaves 30 between
        // neighbours.
        ui::Place(button->gameObject(), {0.5f, 0}, {(static_cast<float>(i) - 1) * 270, 250}, {240, 200});
        Image* icon =
            boardui::Icon(button->gameObject(), "Icon", ways[i].glyph, 72, G::dialog_background_primary);
        ui::Place(icon->gameObject(), {0.5f, 1}, {0, -70}, {72, 72});
        Text* label = boardui::KeyText(button->gameObject(), "Label", ways[i].key, 34,
                                       G::dialog_background_primary, true);
        ui::Place(label->gameObject(), {0.5f, 0}, {0, 40}, {230, 50});
        // Lets a longer translation shrink from 34 down to 20 to fit the button's width.
        label->SetAutoSize(true, 20, 34);
        // The method pointer is copied into the handler, because the ways array is gone by the
        // time a button is pressed.
        button->onClick.AddListener([screen, press = ways[i].press] { (screen->*press)(); });
    }
    Button* close = boardui::SkinButton(card, "Close", "invite_friends_later", G::grayscale_light,
                                        G::text_primary, 50, 44);
    ui::Place(close->gameObject(), {0.5f, 0}, {0, 70}, {460, 120});
    close->onClick.AddListener([] {
        if (ScreensManager::Instance) ScreensManager::Instance->CloseCurrentScreen();
    });
    return screen;
}

ScreenBase* BuildThankYouPopUp(GameObject* p_parent) {
    SceneManager::WakeBatch batch;
    const boardui::PopupFrame frame = boardui::MessagePopup(p_parent, "InviteFriendsReward", {860, 640});
    GameObject* card = frame.card->gameObject();
    InvitePopupHead(card, G::success, "favorite", "invite_friends_reward_title",
                    "invite_friends_reward_message", 120);
    Button* ok = boardui::SkinButton(card, "Ok", "invite_friends_ok", G::primary,
                                     G::dialog_background_primary, 50, 46);
    ui::Place(ok->gameObject(), {0.5f, 0}, {0, 60}, {400, 120});
    // The plain base class is enough, since this pop-up has fixed texts and a single button that
    // closes it.
    auto* screen = frame.root->AddComponent<ScreenBase>();
    screen->screenObject = frame.content;
    screen->darkUnderlay = frame.underlay->gameObject();
    screen->screenType = E_ScreenType::Overlay;
    screen->cachedScreenName = E_ScreenName::Popup_InviteFriendsReward;
    ok->onClick.AddListener([] {
        if (ScreensManager::Instance) ScreensManager::Instance->CloseCurrentScreen();
    });
    return screen;
}

}  // namespace

void InviteScreenController::Awake() {
    ScreenBase::Awake();
    shareService.LoadOutcomes(AppSettings::StandInOutcomes().value("share", Json()));
    _subscriptions += SoftCloseManager::OnAfterSoftClose.Subscribe([this] {
        // Only a mail or SMS press since the screen was opened leads to the thanks. The flag is
        // cleared before Confirmation, so a further soft close without a new press does not thank
        // again.
        if (!_shareActionWasDone) return;
        _shareActionWasDone = false;
        Confirmation();
    });
    // The generator lives beside the request modules, on the hub's object that every scene keeps.
    GameObject* hub = SceneManager::Current().Find("ApiManager");
    // If the hub or its generator is missing, the screen still works, but it requests no link and
    // _generatedDynamicLink stays as it was.
    _generator = hub ? hub->GetComponent<InviteLinkGenerator>() : nullptr;
    if (_generator) {
        _subscriptions += _generator->OnLinkGenerated.Subscribe([this](const std::string& p_link) {
            Log::Info("[InviteScreen] DeepLink received: " + p_link);
            _generatedDynamicLink = p_link;
        });
    }
}

void InviteScreenController::Start() {
    // Set once, as the reward per friend is a constant: 500 takes the place of "{value}".
    coinsAmountLabel->SetText(boardui::KeyValueWith(
        "amount_value", "{value}", std::to_string(FriendsInviteSO::INVITE_FRIEND_REWARD_VALUE)));
}

void InviteScreenController::ShowScreen(bool p_open) {
    // Read before the base call, which changes the open state. Showing a screen that is already
    // open then neither requests another link nor forgets a share in progress.
    const bool wasOpen = IsScreenOpen();
    ScreenBase::ShowScreen(p_open);
    if (!p_open || wasOpen) return;
    // Drops a press left over from an earlier opening, which would otherwise bring up the thanks
    // without a new share.
    _shareActionWasDone = false;
    Log::Info("[InviteScreen] DeepLink requested");
    if (_generator) _generator->GenerateDeepLink();
}

std::string InviteScreenController::InviteMessage() const {
    // Uses the link held at the moment of the press; until the new answer arrives, that is
    // whatever was there before.
    return boardui::KeyValueWith("invite_friends_message", "{dynamic_link}", _generatedDynamicLink);
}

// Every value is encoded, so that a name or a link cannot add parts to the address.
void InviteScreenController::EmailButton() {
    Device::OpenURL(fmt::format("mailto:?subject={}&body={}",
                                PercentEncode(LocalizationManager::GetKeyValue("gridlark_capital")),
                                PercentEncode(InviteMessage())));
    // The mail app gives no answer, so the press itself counts as the share; the thanks follow on
    // the next soft close.
    _shareActionWasDone = true;
    AnalyticsManager::SetCustomKey(kShareMethodKey, "EmailShare");
}

void InviteScreenController::SmsButton() {
    Device::OpenURL("sms:?body=" + PercentEncode(InviteMessage()));
    _shareActionWasDone = true;
    AnalyticsManager::SetCustomKey(kShareMethodKey, "SMS_Share");
}

void InviteScreenController::ShareButton() {
    // Leaves _shareActionWasDone alone, because the sheet reports its own result; setting it as
    // well could bring up the thanks twice.
    _openShareSheetHandle.Start(this, C_OpenShareSheet(), StartMode::Ignore);
}

Routine InviteScreenController::C_OpenShareSheet() {
    co_await Wait::Frames(1);
    AnalyticsManager::SetCustomKey(kShareMethodKey, "ShareSheet");
    bool answered = false;
    E_ShareResult result = E_ShareResult::Failed;
    // The callback writes to locals that live in the coroutine's frame and so last through the
    // wait below. The answered flag makes it work whether the answer comes at once or many frames
    // later.
    shareService.ShareText(InviteMessage(), [&answered, &result](E_ShareResult p_result) {
        answered = true;
        result = p_result;
    });
    co_await Wait::Until([&answered] { return answered; });
    // Only a completed share is thanked. A failure is logged and leaves the invite screen open, so
    // the player can try another way.
    if (result == E_ShareResult::Shared) Confirmation();
    if (result == E_ShareResult::Failed)
        Log::Warning("[InviteScreen] The share sheet failed; nothing was shared");
}

void InviteScreenController::Confirmation() {
    // The order matters: the invite screen has to be closed while it is still the current one, or
    // the call would close the thank-you pop-up instead.
    if (ScreensManager::Instance) ScreensManager::Instance->CloseCurrentScreen();
    Open(E_ScreenName::Popup_InviteFriendsReward);
}

void RegisterInviteScreens() {
    ScreenCatalog::Register(E_ScreenName::FeatureInvite, BuildInviteScreen);
    // Needed for Confirmation, which opens the pop-up by this name.
    ScreenCatalog::Register(E_ScreenName::Popup_InviteFriendsReward, BuildThankYouPopUp);
}

}  // namespace gridlark
