/*
 * Moves this device off an account that is now in use elsewhere. A server error opens the dialog,
 * and the opening itself starts C_NewAccount, so the old account is dropped before the player
 * chooses anything. The buttons then either restart the game or run a platform sign-in whose
 * callback recovers the linked account.
 */
#include "menus/LoggedSomewhereElseDialogController.h"

#include "foundation/DataManager.h"
#include "foundation/GameManager.h"
#include "menus/AccountCard.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "services/ApiManager.h"
#include "services/AppleManager.h"
#include "services/GoogleManager.h"
#include "services/SignInOffer.h"
#include "services/UserAuthRegisterAPI.h"
#include "services/UserDataSO.h"
#include "services/UserProfileSO.h"
#include "services/WebSocketsManager.h"

namespace gridlark {
namespace {

using P = E_ConnectProvider;

// Above every screen, the tutorial's highlights and the bars.
constexpr int kSortingOrder = 950;
// Vertical distance from one button to the next.
constexpr float kButtonStep = 170;

AccountConnectAPI& Accounts() { return *ApiManager::AccountConnect(); }

}  // namespace

void LoggedSomewhereElseDialogController::Awake() {
    ScreenBase::Awake();
    // Repeats of the error are ignored while the dialog is open, and other errors are not handled
    // here.
    ApiManager::OnServerError.Subscribe(*this, [this](E_APIError p_error) {
        if (p_error != E_APIError::logged_somewhere_else || IsScreenOpen()) return;
        platform::Log::Warning("[LoggedSomewhereElse] The account is played on another device");
        ShowScreen(true);
    });
}

void LoggedSomewhereElseDialogController::Start() {
    googleAuthButtonObject->SetActive(SignInOffer::Offers(P::google));
    appleAuthButtonObject->SetActive(SignInOffer::Offers(P::apple));
    // The shown sign-in buttons stand above the new-account button, without gaps.
    float bottom = 60 + kButtonStep;
    // Places the buttons from the bottom up, passing over hidden ones. With both offered, Apple
    // stands at 230 and Google at 400; with Google alone, it takes 230.
    for (platform::GameObject* button : {appleAuthButtonObject, googleAuthButtonObject}) {
        if (!button->activeSelf()) continue;
        button->rectTransform().SetAnchoredPosition({0, bottom});
        bottom += kButtonStep;
    }
}

// Only the change from closed to open starts a new account. Without the test, a second call on an
// open dialog would replace the running routine and wipe the data again.
void LoggedSomewhereElseDialogController::ShowScreen(bool p_Open) {
    const bool wasOpen = IsScreenOpen();
    ScreenBase::ShowScreen(p_Open);
    if (p_Open && !wasOpen) _newAccountHandle.Start(this, C_NewAccount(), platform::StartMode::Replace);
}

platform::Routine LoggedSomewhereElseDialogController::C_NewAccount() {
    for (P provider : {P::google, P::apple}) {
        if (SignInOffer::Offers(provider)) SignInOffer::SignOut(provider);
    }
    // The stored sign-in data and files go before the socket and the registration below, so that
    // neither starts with the old account's data still in place.
    DataManager::UserData()->DeleteAuthData();
    DataManager::DeleteFilesForAccountRecover();
    DataManager::UserProfile()->SetInitialRandomInfo();
    // A fresh socket: the current one is authenticated as the account this device leaves.
    WebSocketsManager::ConnectSocket();
    co_await platform::Wait::Frames(1);
    ApiManager::UserAuthRegister()->TryReconnectToServer(
        [] { platform::Log::Info("[LoggedSomewhereElse] A new account plays on this device"); });
}

// Without a Google service the button does nothing. Recovery starts in the callback, because it
// needs the result of the sign-in.
void LoggedSomewhereElseDialogController::AuthGoogleButton() {
    if (!Accounts().Google()) return;
    Accounts().Google()->SignIn([] { Accounts().RecoverWithStored(P::google); });
}

void LoggedSomewhereElseDialogController::AuthAppleButton() {
    if (!Accounts().Apple()) return;
    Accounts().Apple()->SignInWithApple([] { Accounts().RecoverWithStored(P::apple); });
}

// Creates nothing itself: the registration was started when the dialog opened, and the restart
// goes on from there.
void LoggedSomewhereElseDialogController::CreateNewAccountButton() { GameManager::RestartGame(); }

LoggedSomewhereElseDialogController* BuildLoggedSomewhereElseDialog(platform::GameObject* p_parent) {
    platform::SceneManager::WakeBatch batch;
    const AccountCard card =
        AccountCard::Build(p_parent, "LoggedSomewhereElseDialog", "devices", "logged_elsewhere_title",
                           "logged_elsewhere_message", {900, 1260}, 580);
    card.frame.root->GetComponent<platform::Canvas>()->SetSortingOrder(kSortingOrder);
    auto* dialog = card.frame.root->AddComponent<LoggedSomewhereElseDialogController>();
    card.Finish(*dialog, E_ScreenName::None);
    card.AddButton("NewAccount", "logged_elsewhere_new_account", false, 0, 800)
        ->onClick.AddListener([dialog] { dialog->CreateNewAccountButton(); });
    platform::Button* google = card.AddButton("Google", "sign_in_google_upper", true, 0, 800);
    google->onClick.AddListener([dialog] { dialog->AuthGoogleButton(); });
    // Start shows, hides and positions the sign-in buttons through these two fields, so both must
    // be set before it runs.
    dialog->googleAuthButtonObject = google->gameObject();
    platform::Button* apple = card.AddButton("Apple", "sign_in_apple_upper", true, 0, 800);
    apple->onClick.AddListener([dialog] { dialog->AuthAppleButton(); });
    dialog->appleAuthButtonObject = apple->gameObject();
    return dialog;
}

}  // namespace gridlark
