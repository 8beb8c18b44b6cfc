// The settings page's account rows, the unlink confirmation and the mistake-limit note.
#include <string>
#include <utility>

#include "engine/SudokuGameSO.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/InternetCheck.h"
#include "foundation/LocalizationManager.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreensManager.h"
#include "menus/SettingsScreenController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "services/SignInOffer.h"

namespace gridlark {
namespace {

using P = E_ConnectProvider;

// The account row's button, its label and unlink row for the provider: sign in while not connected;
// sign out, with the unlink row under it, while connected.
void DrawAccount(P p_provider, platform::GameObject* p_auth, LocalizedLabel* p_label,
                 platform::GameObject* p_revoke, const char* p_signInKey, const char* p_signOutKey) {
    const bool offered = SignInOffer::Offers(p_provider);
    // A provider that is not offered counts as not connected, so its unlink row is hidden along
    // with its button.
    const bool connected = offered && SignInOffer::IsConnected(p_provider);
    p_auth->SetActive(offered);
    p_revoke->SetActive(connected);
    p_label->key = connected ? p_signOutKey : p_signInKey;
    p_label->Refresh();
}

}  // namespace

// Redraws both providers from SignInOffer's current state, so it can be called after any change of
// account.
void SettingsScreenController::UpdateAuthButtons() {
    DrawAccount(P::google, _googleAuthButtonObject, _googleAuthButtonLabel, _googleRevokeButtonObject,
                "sign_in_google_upper", "sign_out_google_upper");
    DrawAccount(P::apple, _appleAuthButtonObject, _appleAuthButtonLabel, _appleRevokeButtonObject,
                "sign_in_apple_upper", "sign_out_apple_upper");
    // Comes after both DrawAccount calls because it reads the flags they set: the heading shows if
    // at least one provider is offered. The rows are laid out last, once it is settled which of
    // them show.
    _authHeadingObject->SetActive(_googleAuthButtonObject->activeSelf() ||
                                  _appleAuthButtonObject->activeSelf());
    LayOutRows();
}

// Runs the action only if the connection check passes. Without an InternetCheck neither the action
// nor the pop-up comes. Both providers use the same check address.
void SettingsScreenController::WhenOnline(std::function<void()> p_action) {
    if (!InternetCheck::Instance) return;
    InternetCheck::Instance->InternetRequiredAction(E_CheckURI::Google, std::move(p_action), [] {
        // Where the catalogue has no such pop-up, a log line takes its place.
        if (!ScreenCatalog::Find(E_ScreenName::Popup_NoInternet)) {
            platform::Log::Warning("[Settings] No connection: the account stays as it is");
            return;
        }
        if (ScreensManager::Instance) ScreensManager::Instance->ShowScreen(E_ScreenName::Popup_NoInternet);
    });
}

void SettingsScreenController::AuthGoogleButton() {
    WhenOnline([this] { AuthGoogleAction(); });
}
void SettingsScreenController::AuthAppleButton() {
    WhenOnline([this] { AuthAppleAction(); });
}
void SettingsScreenController::AuthGoogleAction() { AuthAction(P::google); }
void SettingsScreenController::AuthAppleAction() { AuthAction(P::apple); }

// One button does both jobs, depending on the connection. Signing out redraws at once; signing in
// leaves the redraw to the sign-in handler, which acts on the connected status.
void SettingsScreenController::AuthAction(P p_provider) {
    if (!SignInOffer::IsConnected(p_provider)) return SignInOffer::SignIn(p_provider);
    SignInOffer::SignOut(p_provider);
    UpdateAuthButtons();
}

void SettingsScreenController::ButtonRevokeGoogle() {
    WhenOnline([this] { AskToRevoke(P::google); });
}
void SettingsScreenController::ButtonRevokeApple() {
    WhenOnline([this] { AskToRevoke(P::apple); });
}

// Remembers the provider, since both unlink rows share one pop-up and its confirm button does not
// say which account is meant.
void SettingsScreenController::AskToRevoke(P p_provider) {
    _revokeProvider = p_provider;
    const std::string provider =
        LocalizationManager::GetKeyValue(p_provider == P::google ? "google" : "apple");
    _revokePopupMessage->SetText(
        boardui::KeyValueWith("dialog_message_revoke_account", "{provider}", provider));
    ShowPopup(*_revokePopup, true);
    // The question has to be answered with one of its buttons; both answers give the back button
    // its role again.
    SetCanBackButtonCloseScreen(false);
}

// Checks the connection again, as it may have dropped while the question stood open. If it has,
// the pop-up stays and the back button remains locked, so the player can retry or decline.
void SettingsScreenController::ButtonRevokeAccount() {
    WhenOnline([this] {
        if (_revokeProvider == P::google) RevokeGoogleAction();
        if (_revokeProvider == P::apple) RevokeAppleAction();
        ShowPopup(*_revokePopup, false);
        SetCanBackButtonCloseScreen(true);
    });
}

void SettingsScreenController::ButtonDeclineRevoke() {
    SetCanBackButtonCloseScreen(true);
    ShowPopup(*_revokePopup, false);
}

void SettingsScreenController::RevokeGoogleAction() { SignInOffer::Revoke(P::google); }
void SettingsScreenController::RevokeAppleAction() { SignInOffer::Revoke(P::apple); }

// Other statuses change nothing on the page, so the rows stay as drawn.
void SettingsScreenController::GoogleSignInHandle(E_ConnectStatus p_status) {
    if (p_status == E_ConnectStatus::connected) UpdateAuthButtons();
}
void SettingsScreenController::AppleSignInHandle(E_ConnectStatus p_status) {
    if (p_status == E_ConnectStatus::connected) UpdateAuthButtons();
}
void SettingsScreenController::GoogleSignOutHandle() { UpdateAuthButtons(); }
void SettingsScreenController::AppleSingOutHandle() { UpdateAuthButtons(); }

// The note needs all of these at once: the state passed in is on, the page is open over a game,
// and that game's mistakes are blocked.
void SettingsScreenController::MistakesBlockedHandle(bool p_state) {
    if (p_state && IsScreenOpen() && OverGame() && DataManager::GameData()->AreMistakesBlocked())
        ShowPopup(*mistakesBlockedPopup, true);
}

void SettingsScreenController::ShowPopup(ScreenBase& p_popup, bool p_open) {
    // Over the page and the bottom menu the stack places just above it.
    if (auto* canvas = p_popup.GetComponent<platform::Canvas>(); canvas && p_open) {
        // Set on opening only, and taken from the page's order at that moment: a page at 10 puts
        // the pop-up at 12, leaving 11 for the menu.
        if (const auto* own = GetComponent<platform::Canvas>())
            canvas->SetSortingOrder(own->sortingOrder() + 2);
    }
    p_popup.ShowScreen(p_open);
}

}  // namespace gridlark
