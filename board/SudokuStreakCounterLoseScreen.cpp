#include "board/SudokuStreakCounterLoseScreen.h"

#include "board/ContinueGameButtonElement.h"
#include "board/NewGameButtonsManager.h"
#include "engine/SudokuStreakCounterSO.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/GameSkinsSO.h"
#include "foundation/LocalizationManager.h"
#include "foundation/Notation.h"
#include "foundation/ScreensManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace gridlark {

void SudokuStreakCounterLoseScreen::ShowScreen(bool p_Open) {
    AnimateScreen(p_Open);
    if (!p_Open) return;
    std::string message = LocalizationManager::GetKeyValue("sudoku_streak_lose_message");
    if (const size_t at = message.find("{value}"); at != std::string::npos)
        message.replace(at, 7, Notation::SpacedNumber(_streakCounter->StreakAmount()));
    _messageText->SetText(message);
    _continueButtonObject->SetActive(false);
    _goBackButtonObject->SetActive(false);
    if (ScreensManager::Instance->IsScreenAtQueue(E_ScreenName::GameOver)) {
        _goBackButtonObject->SetActive(true);
        return;
    }
    _continueButtonObject->SetActive(true);
    _continueGameButton->UpdateButtonData();
}

void SudokuStreakCounterLoseScreen::Button_EndStreak() {
    ScreensManager::Instance->CloseCurrentScreen();
    _streakCounter->LoseStreak();
    _streakCounter->TriggerContinueButtonBehaviour();
}

void SudokuStreakCounterLoseScreen::Button_Continue() {
    ScreensManager::Instance->CloseCurrentScreen();
    _newGameButtonsManager->ButtonContinueGame();
}

void SudokuStreakCounterLoseScreen::Button_GoBack() {
    ScreensManager* screens = ScreensManager::Instance;
    const bool overGameOver = screens->IsScreenAtQueue(E_ScreenName::GameOver);
    screens->CloseCurrentScreen();
    if (overGameOver) screens->CloseCurrentScreen();  // the new-game menu, back to the game-over screen
}

SudokuStreakCounterLoseScreen* BuildSudokuStreakCounterLoseScreen(platform::GameObject* p_parent) {
    using namespace platform;
    using G = E_SkinGroup;
    SceneManager::WakeBatch batch;
    const boardui::PopupFrame frame = boardui::MessagePopup(p_parent, "SudokuStreakCounterLose", {900, 900});
    GameObject* card = frame.card->gameObject();
    auto* screen = frame.root->AddComponent<SudokuStreakCounterLoseScreen>();
    screen->screenObject = frame.content;
    screen->darkUnderlay = frame.underlay->gameObject();
    screen->cachedScreenName = E_ScreenName::SudokuStreakCounterLose;
    screen->_streakCounter = DataManager::SudokuStreakCounter();
    screen->_newGameButtonsManager = frame.root->AddComponent<NewGameButtonsManager>();

    Image* badge = boardui::SkinCircle(card, "Badge", G::error);
    ui::Place(badge->gameObject(), {0.5f, 1}, {0, -50}, {150, 150});
    boardui::Icon(badge->gameObject(), "Icon", "local_fire_department", 100, G::dialog_background_primary);
    Text* title = boardui::KeyText(card, "Title", "sudoku_streak_lose_title", 56, G::text_primary, true);
    ui::Place(title->gameObject(), {0.5f, 1}, {0, -230}, {820, 80});
    screen->_messageText = boardui::SkinText(card, "Message", "", 42, G::dialog_message_text);
    ui::Place(screen->_messageText->gameObject(), {0.5f, 1}, {0, -320}, {800, 150});
    screen->_messageText->SetWrap(true);

    Button* keep =
        boardui::SkinButton(card, "Continue", "", G::primary, G::dialog_background_primary, 50, 46);
    ui::Place(keep->gameObject(), {0.5f, 0}, {0, 190}, {760, 160});
    Text* keepTitle = boardui::KeyText(keep->gameObject(), "Title", "continue_game", 46,
                                       G::dialog_background_primary, true);
    ui::Place(keepTitle->gameObject(), {0.5f, 0.5f}, {0, 28}, {700, 60});
    auto* caption = keep->gameObject()->AddComponent<ContinueGameButtonElement>();
    caption->_infoText =
        boardui::SkinText(keep->gameObject(), "Caption", "", 34, G::dialog_background_primary);
    ui::Place(caption->_infoText->gameObject(), {0.5f, 0.5f}, {0, -32}, {640, 50});
    caption->_timerIconObject =
        boardui::Icon(keep->gameObject(), "Clock", "schedule", 40, G::dialog_background_primary)
            ->gameObject();
    caption->_dailyChallengeIconObject =
        boardui::Icon(keep->gameObject(), "Calendar", "event", 40, G::dialog_background_primary)
            ->gameObject();
    screen->_continueButtonObject = keep->gameObject();
    screen->_continueGameButton = caption;
    keep->onClick.AddListener([screen] { screen->Button_Continue(); });

    Button* back =
        boardui::SkinButton(card, "GoBack", "go_back", G::primary, G::dialog_background_primary, 50, 46);
    ui::Place(back->gameObject(), {0.5f, 0}, {0, 190}, {760, 160});
    screen->_goBackButtonObject = back->gameObject();
    back->onClick.AddListener([screen] { screen->Button_GoBack(); });

    Button* end =
        boardui::SkinButton(card, "EndStreak", "end_streak", G::background_secondary, G::error, 50, 44);
    ui::Place(end->gameObject(), {0.5f, 0}, {0, 50}, {760, 120});
    end->onClick.AddListener([screen] { screen->Button_EndStreak(); });
    return screen;
}

}  // namespace gridlark
