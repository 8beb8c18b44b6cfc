/*
 * Builds and runs the popup that asks whether to give up a streak. The builder creates the card
 * and wires the buttons, and ShowScreen then fills in the message and picks the upper button each
 * time it opens. That choice depends on whether the game-over screen is in the queue: if so the
 * player can go back to it, otherwise continue the saved game. The button handlers close this
 * screen before they pass control on to the streak counter or the new-game manager.
 */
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
    // Closing needs only the animation; the texts and buttons are left as they are while the popup
    // goes away.
    if (!p_Open) return;
    // One puzzle has a text of its own: "puzzles" would not read right after 1.
    const int32_t streak = _streakCounter->StreakAmount();
    std::string message = LocalizationManager::GetKeyValue(streak == 1 ? "sudoku_streak_lose_message_one"
                                                                       : "sudoku_streak_lose_message");
    // The 7 is the length of "{value}". Only the first placeholder is replaced, and a translation
    // without one is shown unchanged. A streak of 12 uses the general text with 12 put in; 0 takes
    // that text too, since only 1 has its own.
    if (const size_t at = message.find("{value}"); at != std::string::npos)
        message.replace(at, 7, Notation::SpacedNumber(streak));
    _messageText->SetText(message);
    // Both buttons go off first because they share one place on the card and the last opening may
    // have left either of them on.
    _continueButtonObject->SetActive(false);
    _goBackButtonObject->SetActive(false);
    if (ScreensManager::Instance->IsScreenAtQueue(E_ScreenName::GameOver)) {
        _goBackButtonObject->SetActive(true);
        return;
    }
    _continueButtonObject->SetActive(true);
    // The caption is refreshed on each opening, and only when its button is the one on show.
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
    // The queue is read before anything is closed, so the decision rests on the state the player
    // saw when pressing the button.
    const bool overGameOver = screens->IsScreenAtQueue(E_ScreenName::GameOver);
    screens->CloseCurrentScreen();
    if (overGameOver) screens->CloseCurrentScreen();  // the new-game menu, back to the game-over screen
}

SudokuStreakCounterLoseScreen* BuildSudokuStreakCounterLoseScreen(platform::GameObject* p_parent) {
    using namespace platform;
    using G = E_SkinGroup;
    // The batch lives until the function returns, so it spans the creation of all the components
    // and the setting of their fields below.
    SceneManager::WakeBatch batch;
    const boardui::PopupFrame frame = boardui::MessagePopup(p_parent, "SudokuStreakCounterLose", {900, 900});
    GameObject* card = frame.card->gameObject();
    auto* screen = frame.root->AddComponent<SudokuStreakCounterLoseScreen>();
    screen->screenObject = frame.content;
    screen->darkUnderlay = frame.underlay->gameObject();
    screen->cachedScreenName = E_ScreenName::SudokuStreakCounterLose;
    // The counter is fetched once, and ShowScreen and Button_EndStreak use it without a check, so
    // it has to be available from DataManager before the popup is built.
    screen->_streakCounter = DataManager::SudokuStreakCounter();
    screen->_newGameButtonsManager = frame.root->AddComponent<NewGameButtonsManager>();

    // Only the message label is kept from the head, as ShowScreen rewrites it on each opening; the
    // title comes from a fixed key.
    screen->_messageText = boardui::MessagePopupHead(card, {.badgeColor = G::error,
                                                            .glyph = "local_fire_department",
                                                            .badgeTop = -50,
                                                            .badgeSize = 150,
                                                            .iconSize = 100,
                                                            .titleKey = "sudoku_streak_lose_title",
                                                            .titleTop = -230,
                                                            .titleFontSize = 56,
                                                            .titleHeight = 80,
                                                            .messageTop = -320,
                                                            .messageWidth = 800,
                                                            .messageHeight = 150})
                               .message;

    // The button's own label stays empty because a title and a caption are laid over it as two
    // lines. Their centres are 60 apart (28 and -32) and their half heights add up to 32 + 25 =
    // 57, so the lines do not overlap.
    Button* keep =
        boardui::SkinButton(card, "Continue", "", G::primary, G::dialog_background_primary, 50, 46);
    ui::Place(keep->gameObject(), {0.5f, 0}, {0, 190}, {760, 160});
    Text* keepTitle = boardui::KeyText(keep->gameObject(), "Title", "continue_game", 46,
                                       G::dialog_background_primary, true);
    ui::Place(keepTitle->gameObject(), {0.5f, 0.5f}, {0, 28}, {700, 64});  // the bold face's whole line
    // The element sits on the button itself and is given its label and both icons here; ShowScreen
    // later has it update them through _continueGameButton.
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
    // The listener holds a plain pointer to the screen, as do the two below, so the component has
    // to live as long as its buttons can be pressed.
    keep->onClick.AddListener([screen] { screen->Button_Continue(); });

    Button* back =
        boardui::SkinButton(card, "GoBack", "go_back", G::primary, G::dialog_background_primary, 50, 46);
    // Same position and size as the continue button: the two take turns, and ShowScreen has to
    // leave exactly one of them active.
    ui::Place(back->gameObject(), {0.5f, 0}, {0, 190}, {760, 160});
    screen->_goBackButtonObject = back->gameObject();
    back->onClick.AddListener([screen] { screen->Button_GoBack(); });

    Button* end =
        boardui::SkinButton(card, "EndStreak", "end_streak", G::background_secondary, G::error, 50, 44);
    ui::Place(end->gameObject(), {0.5f, 0}, {0, 50}, {760, 120});
    // This button is not among those ShowScreen switches, so ending the streak is offered in both
    // cases.
    end->onClick.AddListener([screen] { screen->Button_EndStreak(); });
    return screen;
}

}  // namespace gridlark
