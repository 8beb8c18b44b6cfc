/*
 * Turns a press on a play button into a running board by wrapping the start or restart in a
 * closure and handing it through the gates. The class holds no state of its own: the opening
 * place, the game and the saved data are read from DataManager when the closure runs, not when the
 * button is pressed. The closure reads the opening place first, resets a win streak after a game
 * over, makes the board, then clears the place and swaps the menus for the game screen.
 */
#include "board/NewGameButtonsManager.h"

#include "engine/DifficultyProgressionSO.h"
#include "engine/NewGameSO.h"
#include "engine/SudokuGameSO.h"
#include "engine/SudokuSavedDataSO.h"
#include "engine/SudokuStreakCounterSO.h"
#include "events/DailyChallengeSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/DataManager.h"
#include "foundation/ScreensManager.h"
#include "services/AdsManager.h"
#include "services/UserDataSO.h"
#include "services/UserProgressSO.h"

namespace gridlark {
namespace {

bool FromGameOver() {
    return DataManager::NewGameSO()->CurrentPositionType() == E_NewGamePositionType::gameOver;
}

// A new board spends the place its menu was opened from: kept, a later board would still count as
// started from a game over and reset a win streak again.
void ForgetOpeningPlace() {
    NewGameSO* place = DataManager::NewGameSO();
    place->SetNewGamePositionType(E_NewGamePositionType::none, place->ButtonSpawnPosition());
}

}  // namespace

void NewGameButtonsManager::StartGated(E_SudokuDifficulty p_difficulty) {
    PassGates([p_difficulty] { StartNewGame(p_difficulty); });
}

void NewGameButtonsManager::ButtonRestart() {
    PassGates([] { RestartGame(); });
}

// Without the warning the action goes straight to the interstitial gate; with it, the action waits
// in the warning screen's continue button and runs only from there.
void NewGameButtonsManager::PassGates(std::function<void()> p_action) {
    SudokuStreakCounterSO* streak = DataManager::SudokuStreakCounter();
    if (DataManager::ABTest()->SudokuStreakCounter() == AB_SudokuStreakCounter::A_Control ||
        !streak->CanLoseStreak()) {
        InterstitialGate(std::move(p_action));
        return;
    }
    ScreensManager::Instance->ShowScreen(E_ScreenName::SudokuStreakCounterLose);
    // The captured action is const inside the lambda, so each call hands on a copy and the
    // behaviour can be invoked more than once.
    streak->AddContinueButtonBehaviour([action = std::move(p_action)] { InterstitialGate(action); });
}

void NewGameButtonsManager::InterstitialGate(std::function<void()> p_action) {
    UserDataSO* user = DataManager::UserData();
    if (user->HasPassed48hFromLastSession()) {
        p_action();
        user->Reset48hSessionTrigger();
        return;
    }
    DataManager::Ads()->ShowInterstitialAd(std::move(p_action));
}

// The caller passes the flag in because StartNewGame has already cleared the opening place by now;
// asking FromGameOver() again here would give false.
void NewGameButtonsManager::CloseMenus(bool p_fromGameOver) {
    if (p_fromGameOver) {
        ScreensManager::Instance->CloseQueuedScreens(2);
    } else {
        ScreensManager::Instance->CloseAllScreens();
    }
}

void NewGameButtonsManager::StartNewGame(E_SudokuDifficulty p_difficulty) {
    SudokuGameSO* game = DataManager::GameData();
    // Read before ForgetOpeningPlace() sets the place to none, since both the streak reset and the
    // closing of the menus depend on it.
    const bool fromGameOver = FromGameOver();
    // This must come before the new board is created: after a game lost on hard, a start on easy
    // has to reset the streak for hard.
    if (fromGameOver)
        DataManager::UserProgress()->ResetWinStreak(E_SudokuType::normal, game->GameDifficulty());
    game->CreateNewSudokuBoard(p_difficulty);
    ForgetOpeningPlace();
    CloseMenus(fromGameOver);
    ScreensManager::Instance->ShowScreen(E_ScreenName::Game);
    DataManager::DifficultyProgression()->SetLastDifficultyPlayed(p_difficulty);
}

void NewGameButtonsManager::RestartGame() {
    SudokuGameSO* game = DataManager::GameData();
    const bool fromGameOver = FromGameOver();
    // The saved data decides the kind of restart. The daily branch closes all screens even after a
    // game over, while the normal one leaves that choice to CloseMenus().
    if (DataManager::SudokuSavedData()->sudokuType == E_SudokuType::daily_challenges) {
        if (fromGameOver)
            DataManager::UserProgress()->ResetWinStreak(E_SudokuType::daily_challenges,
                                                        game->GameDifficulty());
        DataManager::DailyChallenge()->RestartSavedChallenge();
        game->PlayDailyChallenge();
        ScreensManager::Instance->CloseAllScreens();
    } else {
        if (fromGameOver)
            DataManager::UserProgress()->ResetWinStreak(E_SudokuType::normal, game->GameDifficulty());
        game->RestartSavedSudokuBoard();
        CloseMenus(fromGameOver);
    }
    ForgetOpeningPlace();
    ScreensManager::Instance->ShowScreen(E_ScreenName::Game);
}

void NewGameButtonsManager::ButtonContinueGame() {
    const auto action = [] {
        DataManager::GameData()->ContinueSavedSudokuBoard();
        ScreensManager::Instance->CloseAllScreens();
        ScreensManager::Instance->ShowScreen(E_ScreenName::Game);
    };
    UserDataSO* user = DataManager::UserData();
    // The same test as in InterstitialGate(): the trigger is reset only after the action has run,
    // and no ad is requested on this path.
    if (user->HasPassed48hFromLastSession()) {
        action();
        user->Reset48hSessionTrigger();
        return;
    }
    DataManager::Ads()->ShowInterstitialAd(action);
}

void NewGameButtonsManager::ButtonCancel() { ScreensManager::Instance->CloseCurrentScreen(); }

void NewGameButtonsManager::TriggerNewGameByDifficulty(E_SudokuDifficulty p_Difficulty) {
    switch (p_Difficulty) {
        case E_SudokuDifficulty::medium:
            return ButtonMedium();
        case E_SudokuDifficulty::hard:
            return ButtonHard();
        case E_SudokuDifficulty::expert:
            return ButtonExpert();
        // A difficulty without a case of its own starts an easy game.
        default:
            return ButtonEasy();
    }
}

}  // namespace gridlark
