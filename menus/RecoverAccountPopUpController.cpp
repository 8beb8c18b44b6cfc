#include "menus/RecoverAccountPopUpController.h"

#include <string>

#include "foundation/BoardUi.h"
#include "foundation/LocalizeString.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreensManager.h"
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

AccountConnectAPI& Accounts() { return *ApiManager::AccountConnect(); }

// A card with a badge, a title, a message and its answer buttons, as both account pop-ups show it.
struct AccountCard {
    boardui::PopupFrame frame;
    Text* message = nullptr;
};

AccountCard BuildCard(GameObject* p_parent, const std::string& p_name, const std::string& p_glyph,
                      const std::string& p_titleKey, const std::string& p_messageKey) {
    AccountCard card{boardui::MessagePopup(p_parent, p_name, {900, 820})};
    card.message = boardui::MessagePopupHead(card.frame.card->gameObject(), {.badgeColor = G::primary,
                                                                             .glyph = p_glyph,
                                                                             .badgeTop = -60,
                                                                             .badgeSize = 170,
                                                                             .iconSize = 110,
                                                                             .titleKey = p_titleKey,
                                                                             .titleTop = -270,
                                                                             .titleFontSize = 60,
                                                                             .titleHeight = 90,
                                                                             .messageKey = p_messageKey,
                                                                             .messageTop = -380,
                                                                             .messageWidth = 780,
                                                                             .messageHeight = 220})
                       .message;
    return card;
}

Button* CardButton(GameObject* p_card, const std::string& p_name, const std::string& p_key, bool p_primary,
                   float p_x, float p_width) {
    Button* button = boardui::SkinButton(p_card, p_name, p_key, p_primary ? G::primary : G::grayscale_light,
                                         p_primary ? G::dialog_background_primary : G::text_primary, 50, 46);
    ui::Place(button->gameObject(), {0.5f, 0}, {p_x, 60}, {p_width, 150});
    return button;
}

void Finish(ScreenBase* p_screen, const boardui::PopupFrame& p_frame, E_ScreenName p_name) {
    p_screen->screenObject = p_frame.content;
    p_screen->darkUnderlay = p_frame.underlay->gameObject();
    p_screen->screenType = E_ScreenType::Overlay;
    p_screen->cachedScreenName = p_name;
}

ScreenBase* BuildRecoverAccountPopUp(GameObject* p_parent) {
    SceneManager::WakeBatch batch;
    AccountCard card =
        BuildCard(p_parent, "RecoverAccountPopUp", "sync_alt", "dialog_account_duplicated_title", "");
    card.message->SetRichText(true);
    auto* popup = card.frame.root->AddComponent<RecoverAccountPopUpController>();
    Finish(popup, card.frame, E_ScreenName::Popup_RecoverAccount);
    popup->messageLabel = card.message->gameObject()->AddComponent<LocalizeString>();
    popup->messageLabel->localizationKey = "dialog_account_duplicated";
    GameObject* face = card.frame.card->gameObject();
    CardButton(face, "Close", "no", false, -200, 370)->onClick.AddListener([popup] {
        popup->ClosePopUpButton();
    });
    popup->yesButton = CardButton(face, "Yes", "yes", true, 200, 370);
    popup->yesButton->onClick.AddListener([popup] { popup->YesButton(); });
    return popup;
}

ScreenBase* BuildRevokePopup(GameObject* p_parent, E_ScreenName p_name, const std::string& p_messageKey) {
    SceneManager::WakeBatch batch;
    AccountCard card =
        BuildCard(p_parent, "RevokeAccountPopup", "link_off", "dialog_account_unlinked_title", p_messageKey);
    auto* popup = card.frame.root->AddComponent<RevokeAccountPopupController>();
    Finish(popup, card.frame, p_name);
    CardButton(card.frame.card->gameObject(), "Close", "ok", true, 0, 500)->onClick.AddListener([] {
        ScreensManager::Instance->CloseCurrentScreen();
    });
    return popup;
}

}  // namespace

void RecoverAccountPopUpController::ShowScreen(bool p_Open) {
    ScreenBase::ShowScreen(p_Open);
    if (!p_Open) return;
    yesButton->SetInteractable(true);
    // The provider's name is the game's own word, shown as it stands.
    messageLabel->replacerList = {
        {"{provider_name}", LiteralText(ConnectProviderName(Accounts().CachedProvider))}};
    messageLabel->LocalizeText();
}

// One tap sends one request: the button stays off until the pop-up opens again.
void RecoverAccountPopUpController::YesButton() {
    if (!yesButton->interactable()) return;
    yesButton->SetInteractable(false);
    Accounts().RecoverWithStored(Accounts().CachedProvider);
}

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
    ScreenCatalog::Register(E_ScreenName::Popup_GoogleRevoke, [](GameObject* p_parent) {
        return BuildRevokePopup(p_parent, E_ScreenName::Popup_GoogleRevoke, "dialog_google_unlinked");
    });
    ScreenCatalog::Register(E_ScreenName::Popup_AppleRevoke, [](GameObject* p_parent) {
        return BuildRevokePopup(p_parent, E_ScreenName::Popup_AppleRevoke, "dialog_apple_unlinked");
    });
}

}  // namespace gridlark
