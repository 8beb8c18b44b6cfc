/*
 * Tells the screen catalog how to build each board screen and holds the builder for plain message
 * pop-ups. RegisterBoardScreens pairs every screen name with a function that takes a parent object
 * and returns the finished screen. Most of these forward to a builder declared elsewhere; the two
 * message pop-ups share BuildMessagePopup and differ only in name, icon and text key.
 */
#include "board/BoardScreens.h"

#include "board/BackPauseGameScreen.h"
#include "board/FirstTimePlayPopupController.h"
#include "board/GameOverScreenController.h"
#include "board/GameResultScreenController.h"
#include "board/GameScreenBuilder.h"
#include "board/GameScreenController.h"
#include "board/HowToPlayScreenBuilder.h"
#include "board/HowToPlayScreenController.h"
#include "board/NewGameScreenController.h"
#include "board/NewGameWithProgressScreenController.h"
#include "board/SudokuStreakCounterLoseScreen.h"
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

}  // namespace

// A plain message pop-up: an icon, one message and a button that closes it.
ScreenBase* BuildMessagePopup(GameObject* p_parent, const char* p_name, E_ScreenName p_screenName,
                              const char* p_glyph, const char* p_messageKey) {
    // Lives until the function returns, so it spans the whole build, including the screen fields
    // set after AddComponent.
    SceneManager::WakeBatch batch;
    // The positions and sizes below are chosen for this 860 by 520 card, so a new size means going
    // through them again.
    const boardui::PopupFrame frame = boardui::MessagePopup(p_parent, p_name, {860, 520});
    Image* card = frame.card;
    Image* badge = boardui::SkinCircle(card->gameObject(), "Badge", G::grayscale_light);
    ui::Place(badge->gameObject(), {0.5f, 1}, {0, -50}, {140, 140});
    boardui::Icon(badge->gameObject(), "Icon", p_glyph, 90, G::grayscale_dark);
    Text* message = boardui::KeyText(card->gameObject(), "Message", p_messageKey, 44, G::dialog_message_text);
    ui::Place(message->gameObject(), {0.5f, 1}, {0, -220}, {780, 120});
    // The text comes from a key and its length varies with the language; wrapping lets a long one
    // run over several lines in the 780 wide box.
    message->SetWrap(true);
    Button* ok =
        boardui::SkinButton(card->gameObject(), "Ok", "ok", G::primary, G::dialog_background_primary, 50, 46);
    ui::Place(ok->gameObject(), {0.5f, 0}, {0, 50}, {480, 120});
    // The base class is enough, since the pop-up does nothing but open and close.
    auto* screen = frame.root->AddComponent<ScreenBase>();
    screen->screenObject = frame.content;
    screen->darkUnderlay = frame.underlay->gameObject();
    // Has to be the name the pop-up is registered under, so each caller passes the same value to
    // Register and to this builder.
    screen->cachedScreenName = p_screenName;
    // Captures nothing, so it holds no pointer to the pop-up; it closes whichever screen is
    // current when the button is clicked.
    ok->onClick.AddListener([] { ScreensManager::Instance->CloseCurrentScreen(); });
    return screen;
}

// Has to run before any of these screens is opened by name. The lambdas capture nothing, so they
// can be kept and called at any later time.
void RegisterBoardScreens() {
    // The game screen is built when a game first opens (its views read the board as they open), so the
    // dashboard wakes without it; once built it stays and follows the engine's events while closed.
    ScreenCatalog::Register(E_ScreenName::Game,
                            [](platform::GameObject* p_parent) { return BuildGameScreen(p_parent); });
    ScreenCatalog::Register(E_ScreenName::NewGameWithProgress, [](platform::GameObject* p_parent) {
        return BuildNewGameWithProgressScreen(p_parent);
    });
    ScreenCatalog::Register(E_ScreenName::NewGame,
                            [](platform::GameObject* p_parent) { return BuildNewGameScreen(p_parent); });
    ScreenCatalog::Register(E_ScreenName::BackPauseGame, [](platform::GameObject* p_parent) {
        return BuildBackPauseGameScreen(p_parent);
    });
    ScreenCatalog::Register(E_ScreenName::SudokuStreakCounterLose, [](platform::GameObject* p_parent) {
        return BuildSudokuStreakCounterLoseScreen(p_parent);
    });
    ScreenCatalog::Register(E_ScreenName::HowToPlay,
                            [](platform::GameObject* p_parent) { return BuildHowToPlayScreen(p_parent); });
    ScreenCatalog::Register(E_ScreenName::Popup_FirstTimePlay,
                            [](platform::GameObject* p_parent) { return BuildFirstTimePlayPopup(p_parent); });
    // The lambda supplies the arguments the catalog does not know: here the object name, the
    // screen name, the videocam_off icon and the no_video_available text. A further message pop-up
    // needs only another entry like this one.
    ScreenCatalog::Register(E_ScreenName::Popup_NoVideoAvailable, [](platform::GameObject* p_parent) {
        return BuildMessagePopup(p_parent, "NoVideoPopup", E_ScreenName::Popup_NoVideoAvailable,
                                 "videocam_off", "no_video_available");
    });
    ScreenCatalog::Register(E_ScreenName::Popup_LightningMode, [](platform::GameObject* p_parent) {
        return BuildMessagePopup(p_parent, "LightningModePopup", E_ScreenName::Popup_LightningMode, "bolt",
                                 "lightning_mode_message");
    });
    ScreenCatalog::Register(E_ScreenName::GameOver,
                            [](platform::GameObject* p_parent) { return BuildGameOverScreen(p_parent); });
    ScreenCatalog::Register(E_ScreenName::GameResult,
                            [](platform::GameObject* p_parent) { return BuildResultScreen(p_parent); });
}

}  // namespace gridlark
