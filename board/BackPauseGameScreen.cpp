/*
 * Holds the puzzle's clock while a pop-up offers to continue, to read the lesson or to leave for
 * the dashboard. The builder assembles the object tree, gives the screen component its content,
 * underlay and label, and connects the buttons; ShowScreen then does the work of each opening. The
 * timer and the saved game belong to the shared game data, and the switching of screens to
 * ScreensManager, so the class itself keeps no more than its label. Closing the pop-up does not
 * restart the clock, which is left to the continue button.
 */
#include "board/BackPauseGameScreen.h"

#include "engine/SudokuGameSO.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/GameSkinsSO.h"
#include "foundation/LocalizationManager.h"
#include "foundation/ScreensManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace gridlark {

void BackPauseGameScreen::ShowScreen(bool p_Open) {
    ScreenBase::ShowScreen(p_Open);
    // Both buttons close screens, but the clock should run again after one of them only, so
    // closing must not touch the timer here.
    if (!p_Open) return;
    DataManager::GameData()->PauseGameTimer();
    // Looked up at every opening, so the label follows the language in use at that moment.
    _homeText->SetText(LocalizationManager::GetKeyValue("main"));
}

void BackPauseGameScreen::Button_Continue() {
    ScreensManager::Instance->CloseCurrentScreen();
    DataManager::GameData()->ResumeGameTimer();
}

void BackPauseGameScreen::Button_Home() {
    ScreensManager::Instance->CloseAllScreens();
    SudokuGameSO* game = DataManager::GameData();
    // Saved before the timer is finished, so what is written is the game as it stood while its
    // timer was still open.
    game->SaveCurrentGame();
    game->FinishGameTimer();
    if (ScreensManager::Instance) ScreensManager::Instance->SetGroupMode(E_UIGroupMode::Dashboard);
}

BackPauseGameScreen* BuildBackPauseGameScreen(platform::GameObject* p_parent) {
    using namespace platform;
    using G = E_SkinGroup;
    // Lives until the function returns and so spans the whole construction, including the fields
    // assigned after AddComponent.
    SceneManager::WakeBatch batch;
    GameObject* content = nullptr;
    GameObject* root = boardui::ScreenRoot(p_parent, "BackPauseGameScreen", content);
    Image* dim = boardui::SkinImage(root, "Underlay", G::underlay);
    dim->rectTransform().Stretch();
    dim->SetRaycastTarget(true);
    // First among its siblings, so it is drawn behind the content that holds the card.
    dim->gameObject()->SetSiblingIndex(0);
    Image* card = boardui::SkinImage(content, "Card", G::dialog_background_primary, 56);
    ui::Place(card->gameObject(), {0.5f, 0.5f}, {0, 0}, {880, 860});
    card->SetShadow(boardui::SkinColor(G::board_border_primary_darker).WithAlpha(0.4f), {0, -14}, 56);
    Image* badge = boardui::SkinCircle(card->gameObject(), "Badge", G::primary);
    ui::Place(badge->gameObject(), {0.5f, 1}, {0, -50}, {150, 150});
    boardui::Icon(badge->gameObject(), "Icon", "pause", 100, G::dialog_background_primary);
    Text* title = boardui::KeyText(card->gameObject(), "Title", "game_paused", 60, G::text_primary, true);
    ui::Place(title->gameObject(), {0.5f, 1}, {0, -240}, {800, 90});
    auto* screen = root->AddComponent<BackPauseGameScreen>();
    screen->screenObject = content;
    screen->darkUnderlay = dim->gameObject();
    screen->screenType = E_ScreenType::Overlay;
    screen->cachedScreenName = E_ScreenName::BackPauseGame;
    Button* resume = boardui::SkinButton(card->gameObject(), "Continue", "continue", G::primary,
                                         G::dialog_background_primary, 50, 46);
    // The three buttons are placed from the card's lower edge at 340, 200 and 60. The step of 140
    // is larger than their heights of 120 and 110, so they do not overlap.
    ui::Place(resume->gameObject(), {0.5f, 0}, {0, 340}, {600, 120});
    Button* home =
        boardui::SkinButton(card->gameObject(), "Home", "", G::background_secondary, G::text_primary, 50, 46);
    ui::Place(home->gameObject(), {0.5f, 0}, {0, 200}, {600, 120});
    Button* lesson = boardui::SkinButton(card->gameObject(), "HowToPlay", "how_to_play",
                                         G::dialog_background_primary, G::primary, 50, 42);
    ui::Place(lesson->gameObject(), {0.5f, 0}, {0, 60}, {600, 110});
    // The lesson opens without resuming the game, so the clock stays paused while it is read.
    lesson->onClick.AddListener([] { ScreensManager::Instance->ShowScreen(E_ScreenName::HowToPlay); });
    // Made apart from the button's own label because ShowScreen needs a pointer to it to set the
    // text.
    screen->_homeText = boardui::SkinText(home->gameObject(), "Label", "", 46, G::text_primary, true);
    screen->_homeText->rectTransform().Stretch();
    // The captured pointer is to a component on the root above these buttons, so the two belong to
    // the same object tree.
    resume->onClick.AddListener([screen] { screen->Button_Continue(); });
    home->onClick.AddListener([screen] { screen->Button_Home(); });
    return screen;
}

}  // namespace gridlark
