/*
 * Asks for a yes or no before leaving the app. The builder assembles the card, attaches the
 * controller to its root and connects the two buttons; the controller then closes the pop-up
 * through ScreensManager, which must exist by the time a button is pressed.
 */
#include "menus/ExitGamePopupController.h"

#include "foundation/AndroidBackButtonManager.h"
#include "foundation/BoardUi.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreensManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace gridlark {
namespace {

using namespace platform;
using G = E_SkinGroup;

ScreenBase* BuildExitGamePopup(GameObject* p_parent) {
    SceneManager::WakeBatch batch;
    const boardui::PopupFrame frame = boardui::MessagePopup(p_parent, "ExitGamePopup", {860, 460});
    Image* card = frame.card;
    Text* message =
        boardui::KeyText(card->gameObject(), "Message", "exit_game_question", 48, G::dialog_message_text);
    ui::Place(message->gameObject(), {0.5f, 1}, {0, -90}, {780, 140});
    // The buttons mirror each other 200 units either side of the centre; at 340 wide they leave 60
    // between them and 60 to each edge of the 860 card.
    Button* no =
        boardui::SkinButton(card->gameObject(), "No", "no", G::grayscale_light, G::text_primary, 50, 46);
    ui::Place(no->gameObject(), {0.5f, 0}, {-200, 60}, {340, 120});
    Button* yes = boardui::SkinButton(card->gameObject(), "Yes", "yes", G::primary,
                                      G::dialog_background_primary, 50, 46);
    ui::Place(yes->gameObject(), {0.5f, 0}, {200, 60}, {340, 120});

    auto* screen = frame.root->AddComponent<ExitGamePopupController>();
    // The frame knows nothing of the controller, so its content, underlay, type and name are
    // handed over here before the screen is returned.
    screen->screenObject = frame.content;
    screen->darkUnderlay = frame.underlay->gameObject();
    screen->screenType = E_ScreenType::Overlay;
    screen->cachedScreenName = E_ScreenName::Popup_ExitGame;
    yes->onClick.AddListener([screen] { screen->ButtonYes(); });
    no->onClick.AddListener([screen] { screen->ButtonNo(); });
    return screen;
}

}  // namespace

// The pop-up closes first, so it is not still open when the player comes back to the app.
void ExitGamePopupController::ButtonYes() {
    ScreensManager::Instance->CloseCurrentScreen();
    AndroidBackButtonManager::AndroidSoftClose();
}

void ExitGamePopupController::ButtonNo() { ScreensManager::Instance->CloseCurrentScreen(); }

void RegisterExitGamePopup() { ScreenCatalog::Register(E_ScreenName::Popup_ExitGame, BuildExitGamePopup); }

}  // namespace gridlark
