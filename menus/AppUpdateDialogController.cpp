/*
 * Shows the update demand in one of two forms, chosen at each opening and not when the dialog is
 * built. The builder creates the card, both buttons and empty texts and stores them in the
 * controller; ShowScreen then has InitDialog read the update type from the user data and fill in
 * the rest. The update button leads to the store page, and the close paths all end in
 * ShowScreen(false).
 */
#include "menus/AppUpdateDialogController.h"

#include "foundation/AppSettings.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/LocalizationManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/UserDataSO.h"

namespace gridlark {

namespace {
// Above the loading scene's logo and bar.
constexpr int kSortingOrder = 100;
}  // namespace

// Closing skips InitDialog, so the texts and the close button keep their last state until the next
// opening.
void AppUpdateDialogController::ShowScreen(bool p_open) {
    ScreenBase::ShowScreen(p_open);
    if (p_open) InitDialog();
}

void AppUpdateDialogController::InitDialog() {
    // Any type other than ForcedUpdateRequired is presented as optional.
    const bool forced = DataManager::UserData()->appUpdateType == E_AppUpdateType::ForcedUpdateRequired;
    // Set both ways at every opening, so a button hidden for a forced update returns for an
    // optional one.
    _closeScreenButton->SetActive(!forced);
    _titleText->SetText(
        LocalizationManager::GetKeyValue(forced ? "app_update_forced_title" : "app_update_title"));
    _messageText->SetText(
        LocalizationManager::GetKeyValue(forced ? "app_update_forced_message" : "app_update_message"));
    // Each opening adds one more listener; every one of them only closes the dialog.
    if (!forced) _underlayButton->onClick.AddListener([this] { CloseDialogButton(); });
}

// The dialog is left open, so a player who comes back from the store page still finds it.
void AppUpdateDialogController::UpdateNowButton() {
    const std::string& url = AppSettings::StorePageUrl();
    platform::Log::Infof("[AppUpdate] Opening the store page {}", url);
    platform::Device::OpenURL(url);
}

void AppUpdateDialogController::CloseDialogButton() { ShowScreen(false); }

AppUpdateDialogController* BuildAppUpdateDialog(platform::GameObject* p_parent) {
    using namespace platform;
    using G = E_SkinGroup;
    SceneManager::WakeBatch batch;
    const boardui::PopupFrame frame = boardui::MessagePopup(p_parent, "AppUpdateDialog", {900, 900});
    frame.root->GetComponent<Canvas>()->SetSortingOrder(kSortingOrder);
    GameObject* card = frame.card->gameObject();
    auto* dialog = frame.root->AddComponent<AppUpdateDialogController>();
    dialog->screenObject = frame.content;
    dialog->darkUnderlay = frame.underlay->gameObject();
    // The button gets no listener here: whether a tap beside the card may close the dialog is
    // known only when InitDialog runs.
    dialog->_underlayButton = frame.underlay->gameObject()->AddComponent<Button>();

    // No text keys are passed, because title and message depend on the update type; InitDialog
    // writes both through the pointers kept below.
    const boardui::PopupHead head = boardui::MessagePopupHead(card, {.badgeColor = G::primary,
                                                                     .glyph = "system_update",
                                                                     .badgeTop = -60,
                                                                     .badgeSize = 170,
                                                                     .iconSize = 110,
                                                                     .titleTop = -270,
                                                                     .titleFontSize = 60,
                                                                     .titleHeight = 90,
                                                                     .messageTop = -380,
                                                                     .messageWidth = 780,
                                                                     .messageHeight = 240});
    dialog->_titleText = head.title;
    dialog->_messageText = head.message;

    Button* update = boardui::SkinButton(card, "UpdateNow", "app_update_button", G::primary,
                                         G::dialog_background_primary, 50, 48);
    // The button covers 70 to 230 above the bottom edge, so on a card 900 high it starts 670 from
    // the top. The message ends at 380 + 240 = 620, which leaves a gap of 50.
    ui::Place(update->gameObject(), {0.5f, 0}, {0, 70}, {760, 160});
    update->onClick.AddListener([dialog] { dialog->UpdateNowButton(); });

    // The label key is empty because the icon added below stands in for a text.
    Button* close = boardui::SkinButton(card, "Close", "", G::background_secondary, G::text_primary, 45, 40);
    ui::Place(close->gameObject(), {1, 1}, {-40, -40}, {90, 90});
    boardui::Icon(close->gameObject(), "Icon", "close", 60, G::text_primary);
    close->onClick.AddListener([dialog] { dialog->CloseDialogButton(); });
    // The whole object is kept, not the Button, since InitDialog switches the object on and off.
    dialog->_closeScreenButton = close->gameObject();
    return dialog;
}

}  // namespace gridlark
