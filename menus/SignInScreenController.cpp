/*
 * Builds the sign-in card and handles the result of a platform sign-in. A tap on the button only
 * starts the sign-in through SignInOffer; the outcome comes back through the two account events
 * subscribed in Awake and ends in SignInHandle. That method closes the open screen, asks
 * SignInOffer whether the first-connection reward is due, and then sends the coins flying and
 * schedules the balance update.
 */
#include "menus/SignInScreenController.h"

#include <string>

#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/E_ItemType.h"
#include "foundation/LocalizationManager.h"
#include "foundation/MasterCanvasManager.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreensManager.h"
#include "menus/ShellPage.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/ApiManager.h"
#include "services/SignInOffer.h"
#include "services/UserInventorySO.h"

namespace gridlark {
namespace {

using namespace platform;
using G = E_SkinGroup;

constexpr float kFlyStep = 0.01f;
// Passed to RunDelayedCoinsUpdate, so the balance update comes a little after the coins set off
// instead of at the same moment.
constexpr float kBalanceUpdateDelay = 0.8f;

ScreenBase* BuildSignInScreen(GameObject* p_parent) {
    SceneManager::WakeBatch batch;
    ShellPage page = ShellPage::Make(p_parent, "SignInScreen", "sign_in_screen_title");
    auto* screen = page.frame.Finish<SignInScreenController>(E_ScreenName::FeatureFacebookLogin);
    Image* card = boardui::SkinImage(page.body, "Card", G::dialog_background_primary, 48);
    // Stretches with the page's width, 40 units in from each side, with a fixed height: from 40 to
    // 1000 below the top, so 960. The children are laid out against that height.
    ui::SetRect(card->gameObject(), {0, 1}, {1, 1}, {40, -1000}, {-40, -40});
    GameObject* face = card->gameObject();
    Image* badge = boardui::SkinCircle(face, "Badge", G::primary);
    ui::Place(badge->gameObject(), {0.5f, 1}, {0, -40}, {220, 220});
    boardui::Icon(badge->gameObject(), "Icon", "account_circle", 150, G::dialog_background_primary);
    Text* message = boardui::KeyText(face, "Message", "sign_in_screen_message", 46, G::text_primary);
    ui::SetRect(message->gameObject(), {0, 1}, {1, 1}, {60, -560}, {-60, -300});
    message->SetWrap(true);
    message->SetAutoSize(true, 28, 46);

    Image* reward = boardui::SkinImage(face, "Reward", G::background_primary, 40);
    ui::Place(reward->gameObject(), {0.5f, 1}, {0, -580}, {420, 140});
    Image* coin = boardui::Icon(reward->gameObject(), "Coin", "monetization_on", 90, G::text_shop_offer);
    ui::Place(coin->gameObject(), {0.5f, 0.5f}, {-90, 0}, {90, 90});
    // The coin icon doubles as the point from which SignInHandle launches the flying coins.
    screen->_coinsStartingPosition = &coin->rectTransform();
    // Uses the same constant as the flying coins in SignInHandle, so the amount on the card and
    // the amount in the animation change together.
    Text* amount = boardui::SkinText(reward->gameObject(), "Amount",
                                     "+" + std::to_string(SignInOffer::FIRST_CONNECTION_COINS), 64,
                                     G::text_primary, true);
    ui::Place(amount->gameObject(), {0.5f, 0.5f}, {60, 0}, {220, 100});

    Button* button =
        boardui::SkinButton(face, "SignIn", "", G::primary, G::dialog_background_primary, 60, 48);
    ui::Place(button->gameObject(), {0.5f, 0}, {0, 60}, {860, 170});
    // Left empty because the provider's wording is filled in by ShowScreen at each opening.
    screen->_titleLabel =
        boardui::SkinText(button->gameObject(), "Title", "", 48, G::dialog_background_primary, true);
    screen->_titleLabel->rectTransform().Stretch();
    screen->_titleLabel->SetAutoSize(true, 28, 48);
    button->onClick.AddListener([screen] { screen->SignInButton(); });
    return screen;
}

// Any provider other than apple gets the Google wording.
std::string SignInKey(E_ConnectProvider p_provider) {
    return p_provider == E_ConnectProvider::apple ? "sign_in_apple_upper" : "sign_in_google_upper";
}

}  // namespace

// The events carry only a status, so each subscription adds its own provider before both meet in
// SignInHandle.
void SignInScreenController::Awake() {
    ScreenBase::Awake();
    AccountConnectAPI& accounts = *ApiManager::AccountConnect();
    accounts.OnGoogleSignIn.Subscribe(
        *this, [this](E_ConnectStatus p_status) { SignInHandle(E_ConnectProvider::google, p_status); });
    accounts.OnAppleSignIn.Subscribe(
        *this, [this](E_ConnectStatus p_status) { SignInHandle(E_ConnectProvider::apple, p_status); });
}

void SignInScreenController::ShowScreen(bool p_Open) {
    ScreenBase::ShowScreen(p_Open);
    if (p_Open)
        _titleLabel->SetText(LocalizationManager::GetKeyValue(SignInKey(SignInOffer::MainProvider())));
}

// Nothing is paid or closed here: a cancelled or failed attempt must leave the screen as it is,
// which SignInHandle ensures by acting on connected alone.
void SignInScreenController::SignInButton() { SignInOffer::SignIn(SignInOffer::MainProvider()); }

// The order matters. The screens close on every successful connection, even when the reward was
// taken before, but only if this screen is the open one, so a sign-in started elsewhere leaves its
// page alone. TakeFirstConnectionReward then decides whether anything follows. Without a master
// canvas the animation is skipped, yet the balance update still runs.
void SignInScreenController::SignInHandle(E_ConnectProvider p_provider, E_ConnectStatus p_status) {
    if (p_status != E_ConnectStatus::connected) return;
    if (IsScreenOpen() && ScreensManager::Instance) ScreensManager::Instance->CloseAllScreens();
    if (!SignInOffer::TakeFirstConnectionReward(p_provider)) return;
    if (MasterCanvasManager* master = MasterCanvasManager::Instance)
        master->ShowFlyingItems(E_ItemType::coins, SignInOffer::FIRST_CONNECTION_COINS,
                                _coinsStartingPosition, master->coinsIconRectTransform, kFlyStep);
    DataManager::UserInventory()->RunDelayedCoinsUpdate(kBalanceUpdateDelay);
}

void RegisterSignInScreen() {
    ScreenCatalog::Register(E_ScreenName::FeatureFacebookLogin, BuildSignInScreen, {}, true);
}

}  // namespace gridlark
