#include "board/BoardScreens.h"

#include "board/BackPauseGameScreen.h"
#include "board/BoardUi.h"
#include "board/DifficultyPickerScreen.h"
#include "board/GameOverScreenController.h"
#include "board/GameResultScreenController.h"
#include "board/GameScreenBuilder.h"
#include "board/GameScreenController.h"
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

// A plain message pop-up: no rewarded video can be shown now; its button closes it.
ScreenBase* BuildNoVideoPopup(GameObject* p_parent) {
    SceneManager::WakeBatch batch;
    const boardui::PopupFrame frame = boardui::MessagePopup(p_parent, "NoVideoPopup", {860, 520});
    Image* card = frame.card;
    Image* badge = boardui::SkinCircle(card->gameObject(), "Badge", G::grayscale_light);
    ui::Place(badge->gameObject(), {0.5f, 1}, {0, -50}, {140, 140});
    boardui::Icon(badge->gameObject(), "Icon", "videocam_off", 90, G::grayscale_dark);
    Text* message =
        boardui::KeyText(card->gameObject(), "Message", "no_video_available", 44, G::dialog_message_text);
    ui::Place(message->gameObject(), {0.5f, 1}, {0, -240}, {780, 80});
    Button* ok =
        boardui::SkinButton(card->gameObject(), "Ok", "ok", G::primary, G::dialog_background_primary, 50, 46);
    ui::Place(ok->gameObject(), {0.5f, 0}, {0, 50}, {480, 120});
    auto* screen = frame.root->AddComponent<ScreenBase>();
    screen->screenObject = frame.content;
    screen->darkUnderlay = frame.underlay->gameObject();
    screen->cachedScreenName = E_ScreenName::Popup_NoVideoAvailable;
    ok->onClick.AddListener([] { ScreensManager::Instance->CloseCurrentScreen(); });
    return screen;
}

}  // namespace

void RegisterBoardScreens() {
    // The game screen exists from the start: its views follow the engine's events while it is closed.
    ScreenCatalog::Register(
        E_ScreenName::Game, [](platform::GameObject* p_parent) { return BuildGameScreen(p_parent); }, {},
        true);
    ScreenCatalog::Register(E_ScreenName::NewGameWithProgress, [](platform::GameObject* p_parent) {
        return BuildDifficultyPickerScreen(p_parent);
    });
    ScreenCatalog::Register(E_ScreenName::BackPauseGame, [](platform::GameObject* p_parent) {
        return BuildBackPauseGameScreen(p_parent);
    });
    ScreenCatalog::Register(E_ScreenName::Popup_NoVideoAvailable, BuildNoVideoPopup);
    ScreenCatalog::Register(E_ScreenName::GameOver,
                            [](platform::GameObject* p_parent) { return BuildGameOverScreen(p_parent); });
    ScreenCatalog::Register(E_ScreenName::GameResult,
                            [](platform::GameObject* p_parent) { return BuildResultScreen(p_parent); });
}

}  // namespace gridlark
