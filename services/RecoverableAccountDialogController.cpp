/*
 * Asks the player whether to take back a recoverable account and passes the answer to the user
 * data. Yes decides at once, while No first uncovers a confirmation layer, and only its Yes
 * refuses the account. Closing the game with the dialog open counts as a refusal. The builder at
 * the end creates the popup, wires the buttons and fills the controller's references, which must
 * be set before the dialog is shown.
 */
#include "services/RecoverableAccountDialogController.h"

#include <string>

#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/LocalizeString.h"
#include "foundation/SoftCloseManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/render/RichText.h"
#include "platform/render/TextEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/ReplyFields.h"
#include "services/UserDataSO.h"

namespace gridlark {

namespace {
// Above the loading scene's logo and bar.
constexpr int kSortingOrder = 100;
}  // namespace

void RecoverableAccountDialogController::Awake() {
    ScreenBase::Awake();
    // Makes a soft close give an answer too, so that an open question is not left undecided.
    SoftCloseManager::OnBeforeSoftClose.Subscribe(*this, [this] { GameCloseAutoSetAccountHandle(); });
}

void RecoverableAccountDialogController::ShowScreen(bool p_Open) {
    ScreenBase::ShowScreen(p_Open);
    // The texts are prepared only on opening, and anew each time, so they follow the current
    // account data and skin.
    if (!p_Open) return;
    // The reply's fields are not taken for granted: a missing or non-text name becomes empty and a
    // missing games count becomes 0.
    const platform::Json& account = DataManager::UserData()->RecoverableAccountData();
    const auto name = account.find("username");
    // The name is the player's own text: shown as typed, never read as markup.
    _messageText->replacerList = {
        {"{username}",
         platform::LiteralText(name != account.end() && name->is_string() ? name->get<std::string>()
                                                                          : std::string())},
        {"{games_amount}", std::to_string(PresentIntegerOf(account, "games_played").value_or(0))},
        {"{style_open}", "<style=\"blue_text\">"},
        {"{style_close}", "</style>"},
    };
    // The account's name in the skin's accent colour.
    platform::TextEngine::Shared().SetNamedStyle(
        "blue_text", {"<b><color=#" + boardui::SkinColorHex(E_SkinGroup::primary) + ">", "</color></b>"});
    // Comes last, because the message's placeholders and the "blue_text" style it uses have to be
    // in place when the text is made.
    _messageText->LocalizeText();
}

// The dialog closes before the decision, whose restart may replace the scene at once.
void RecoverableAccountDialogController::ButtonYes() {
    ShowScreen(false);
    DataManager::UserData()->SetRecoverableAccountDecision(true);
}

// Decides nothing yet; it only shows the confirmation over the two answers.
void RecoverableAccountDialogController::ButtonNo() { _confirmationDialog->SetActive(true); }

void RecoverableAccountDialogController::ButtonConfirmationYes() {
    // The layer is hidden as well as the dialog, so a later opening would start with the question
    // and not with the confirmation.
    _confirmationDialog->SetActive(false);
    ShowScreen(false);
    DataManager::UserData()->SetRecoverableAccountDecision(false);
}

// Goes back to the first question, which stayed open beneath the layer.
void RecoverableAccountDialogController::ButtonConfirmationNo() { _confirmationDialog->SetActive(false); }

void RecoverableAccountDialogController::GameCloseAutoSetAccountHandle() {
    // Both answers close the screen before they decide, so the check keeps a soft close from
    // overriding a choice already made.
    if (IsScreenOpen()) DataManager::UserData()->SetRecoverableAccountDecision(false);
}

namespace {

// Makes one of a pair of answers at the bottom of its parent. The primary one is filled with the
// accent colour and the other is light grey. Both pairs sit at -200 and 200, and with a width of
// 370 that leaves a gap of 30 between the buttons.
platform::Button* AnswerButton(platform::GameObject* p_card, const std::string& p_name,
                               const std::string& p_key, bool p_primary, float p_x) {
    using G = E_SkinGroup;
    platform::Button* button =
        boardui::SkinButton(p_card, p_name, p_key, p_primary ? G::primary : G::grayscale_light,
                            p_primary ? G::dialog_background_primary : G::text_primary, 50, 46);
    platform::ui::Place(button->gameObject(), {0.5f, 0}, {p_x, 60}, {370, 150});
    return button;
}

}  // namespace

// Builds the dialog under the given parent and returns its controller. The card holds the question
// with its two answers, and the confirmation is a child of the same card.
RecoverableAccountDialogController* BuildRecoverableAccountDialog(platform::GameObject* p_parent) {
    using namespace platform;
    using G = E_SkinGroup;
    SceneManager::WakeBatch batch;
    const boardui::PopupFrame frame = boardui::MessagePopup(p_parent, "RecoverableAccountDialog", {900, 860});
    frame.root->GetComponent<Canvas>()->SetSortingOrder(kSortingOrder);
    GameObject* card = frame.card->gameObject();
    auto* dialog = frame.root->AddComponent<RecoverableAccountDialogController>();
    dialog->screenObject = frame.content;
    dialog->darkUnderlay = frame.underlay->gameObject();

    Text* message = boardui::MessagePopupHead(card, {.badgeColor = G::primary,
                                                     .glyph = "manage_accounts",
                                                     .badgeTop = -60,
                                                     .badgeSize = 170,
                                                     .iconSize = 110,
                                                     .titleKey = "popup_recoverable_account_title",
                                                     .titleTop = -270,
                                                     .titleFontSize = 60,
                                                     .titleHeight = 90,
                                                     .messageTop = -380,
                                                     .messageWidth = 780,
                                                     .messageHeight = 240})
                        .message;
    // The message carries style tags around the player's name, so markup must be on; the name
    // itself is inserted as literal text.
    message->SetRichText(true);
    dialog->_messageText = message->gameObject()->AddComponent<LocalizeString>();
    // Only the key is set here. The placeholders get their values in ShowScreen, when the account
    // data is read.
    dialog->_messageText->localizationKey = "popup_recoverable_account_message";
    // The handlers keep a plain pointer to the dialog, so the controller must live as long as the
    // buttons; both belong to the same popup.
    AnswerButton(card, "No", "no", false, -200)->onClick.AddListener([dialog] { dialog->ButtonNo(); });
    AnswerButton(card, "Yes", "yes", true, 200)->onClick.AddListener([dialog] { dialog->ButtonYes(); });

    // The confirmation covers the card's answers until the player confirms or goes back.
    Image* confirmation = boardui::SkinImage(card, "Confirmation", G::dialog_background_primary, 56);
    // Lets the layer catch the touches, so that the answers it covers cannot be pressed through
    // it.
    confirmation->SetRaycastTarget(true);
    confirmation->rectTransform().Stretch();
    GameObject* layer = confirmation->gameObject();
    Text* question = boardui::KeyText(layer, "Message", "popup_recoverable_account_confirm_message", 44,
                                      G::text_primary, true);
    // The question may be longer than one line, so it wraps within its 780 units of width.
    question->SetWrap(true);
    ui::Place(question->gameObject(), {0.5f, 1}, {0, -160}, {780, 300});
    AnswerButton(layer, "No", "no", false, -200)->onClick.AddListener([dialog] {
        dialog->ButtonConfirmationNo();
    });
    AnswerButton(layer, "Yes", "yes", true, 200)->onClick.AddListener([dialog] {
        dialog->ButtonConfirmationYes();
    });
    // Starts hidden and is shown by ButtonNo.
    layer->SetActive(false);
    // The three handlers that show or hide the layer use this pointer unchecked, so it has to be
    // set before a button can be pressed.
    dialog->_confirmationDialog = layer;
    return dialog;
}

}  // namespace gridlark
