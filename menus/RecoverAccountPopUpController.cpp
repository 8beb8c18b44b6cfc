/*
 * Builds and drives the account dialogs, which share one card layout. RegisterAccountDialogs gives
 * the screen catalogue a builder for each screen name; a builder makes the card, adds its
 * controller and wires the buttons. The recover pop-up reads the provider cached in
 * AccountConnectAPI at every step: for the message when it opens, for the request on yes and for
 * the sign-out on closing. That cached provider therefore has to stay the same while the pop-up is
 * open.
 */
#include "menus/RecoverAccountPopUpController.h"

#include <string>

#include "foundation/LocalizeString.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreensManager.h"
#include "menus/AccountCard.h"
#include "menus/RevokeAccountPopupController.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/RichText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/AccountConnectAPI.h"
#include "services/ApiManager.h"
#include "services/AppleManager.h"
#include "services/GoogleManager.h"

namespace gridlark {
namespace {

using namespace platform;
using G = E_SkinGroup;

// Looks the service up on each call instead of keeping a pointer; it must exist before the pop-up
// opens.
AccountConnectAPI& Accounts() { return *ApiManager::AccountConnect(); }

ScreenBase* BuildRecoverAccountPopUp(GameObject* p_parent) {
    SceneManager::WakeBatch batch;
    const AccountCard card = AccountCard::Build(p_parent, "RecoverAccountPopUp", "sync_alt",
                                                "dialog_account_duplicated_title", "");
    card.message->SetRichText(true);
    auto* popup = card.frame.root->AddComponent<RecoverAccountPopUpController>();
    card.Finish(*popup, E_ScreenName::Popup_RecoverAccount);
    // The card was built with an empty message because the text depends on the provider.
    // ShowScreen completes it through this component.
    popup->messageLabel = card.message->gameObject()->AddComponent<LocalizeString>();
    popup->messageLabel->localizationKey = "dialog_account_duplicated";
    card.AddButton("Close", "no", false, -200, 370)->onClick.AddListener([popup] {
        popup->ClosePopUpButton();
    });
    popup->yesButton = card.AddButton("Yes", "yes", true, 200, 370);
    popup->yesButton->onClick.AddListener([popup] { popup->YesButton(); });
    return popup;
}

// Serves both unlink notes, which differ only in screen name and message key. The name has to
// match the one the builder is registered under.
ScreenBase* BuildRevokePopup(GameObject* p_parent, E_ScreenName p_name, const std::string& p_messageKey) {
    SceneManager::WakeBatch batch;
    const AccountCard card = AccountCard::Build(p_parent, "RevokeAccountPopup", "link_off",
                                                "dialog_account_unlinked_title", p_messageKey);
    auto* popup = card.frame.root->AddComponent<RevokeAccountPopupController>();
    card.Finish(*popup, p_name);
    card.AddButton("Close", "ok", true, 0, 500)->onClick.AddListener([] {
        ScreensManager::Instance->CloseCurrentScreen();
    });
    return popup;
}

}  // namespace

void RecoverAccountPopUpController::ShowScreen(bool p_Open) {
    ScreenBase::ShowScreen(p_Open);
    if (!p_Open) return;
    // An earlier showing may have left the button off, since YesButton never turns it back on.
    yesButton->SetInteractable(true);
    // The provider's name is the game's own word, shown as it stands.
    messageLabel->replacerList = {
        {"{provider_name}", LiteralText(ConnectProviderName(Accounts().CachedProvider))}};
    // Comes after the replacer list is set, so the text carries the current provider's name and
    // not that of an earlier opening.
    messageLabel->LocalizeText();
}

// One tap sends one request: the button stays off until the pop-up opens again.
void RecoverAccountPopUpController::YesButton() {
    if (!yesButton->interactable()) return;
    yesButton->SetInteractable(false);
    Accounts().RecoverWithStored(Accounts().CachedProvider);
}

// Signs out only from the cached provider, and only if its manager exists. In all other cases the
// pop-up just closes.
void RecoverAccountPopUpController::ClosePopUpButton() {
    AccountConnectAPI& accounts = Accounts();
    if (accounts.CachedProvider == E_ConnectProvider::apple && accounts.Apple())
        accounts.Apple()->FakeSignOut();
    if (accounts.CachedProvider == E_ConnectProvider::google && accounts.Google())
        accounts.Google()->SignOut();
    ScreensManager::Instance->CloseCurrentScreen();
}

void RegisterAccountDialogs() {
    ScreenCatalog::Register(E_ScreenName::Popup_RecoverAccount, BuildRecoverAccountPopUp);
    // The catalogue calls a builder with the parent alone, so the lambdas supply the name and
    // message key.
    ScreenCatalog::Register(E_ScreenName::Popup_GoogleRevoke, [](GameObject* p_parent) {
        return BuildRevokePopup(p_parent, E_ScreenName::Popup_GoogleRevoke, "dialog_google_unlinked");
    });
    ScreenCatalog::Register(E_ScreenName::Popup_AppleRevoke, [](GameObject* p_parent) {
        return BuildRevokePopup(p_parent, E_ScreenName::Popup_AppleRevoke, "dialog_apple_unlinked");
    });
}

}  // namespace gridlark
