// The end of a game: lost by mistakes, or solved and announced once for everything it counts in; and
// the experience rule.
#include "engine/SudokuGameSO.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ExperienceSystemSO.h"
#include "engine/SavedGameState.h"
#include "engine/ScoreSystemSO.h"
#include "engine/SudokuSaveSystemSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/AudioManager.h"
#include "foundation/ScreensManager.h"
#include "foundation/SettingsSO.h"
#include "foundation/StoreFiles.h"
#include "platform/core/Engine.h"
#include "services/UserProgressSO.h"

namespace gridlark {

namespace {

// Does nothing without a screens manager, so a game can end with no screens present.
void ShowScreen(E_ScreenName p_screen) {
    if (ScreensManager::Instance) ScreensManager::Instance->ShowScreen(p_screen);
}

// Likewise skipped when there is no audio manager.
void PlaySound(E_AudioClipType p_clip) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound(p_clip);
}

}  // namespace

// Callers run this at the end of a move. Losing is tested before winning, so a board that meets
// both conditions counts as lost. The win streak event comes first because it loses on mistakes
// alone, whatever the limit setting or the blocked flag says.
void SudokuGameSO::CheckGameStatus() {
    const bool lostByMistakes = _mistakesMade >= MaxMistakesAllowed();
    if (_sudokuType == E_SudokuType::win_streak_event && lostByMistakes) {
        // Saved before the event and the screen, so the stored game is the one with the final
        // mistake in it.
        SaveCurrentGame();
        OnWinStreakGameLost.Raise();
        ShowScreen(E_ScreenName::WinStreakContinue);
        PlaySound(E_AudioClipType::sfx_game_lost);
        return;
    }
    // The blocked flag keeps a game alive that went past the limit while the limit was off: with 3
    // mistakes made that way, turning the limit on later does not end it.
    if (_settings->AllowMistakeLimit() && !_areMistakesBlocked && lostByMistakes) {
        SaveCurrentGame();
        ShowScreen(E_ScreenName::GameOver);
        PlaySound(E_AudioClipType::sfx_game_lost);
        return;
    }
    if (!IsBoardSolved()) return;
    RecordSolvedGame();
}

void SudokuGameSO::RecordSolvedGame() {
    // The dozen stores a win touches are written together: a stop in the middle never leaves the board
    // continuable with its win already counted, nor the board completed with its win lost.
    StoreFiles::Group savedTogether;
    FinishGameTimer();
    PlaySound(E_AudioClipType::sfx_board_completed);
    // The summary must be built before the completed flag is set below: both its replay field and
    // the streak status read that flag, and a first win would otherwise look like a replay.
    OnGameFinished.Raise(FinishedGameSummary());
    _isBoardAlreadyCompleted = true;
}

// Not a plain read: for a daily challenge it can extend the player's streak, so it should run once
// per win.
FinishedGame SudokuGameSO::FinishedGameSummary() {
    FinishedGame game;
    game.type = _sudokuType;
    game.difficulty = _gameDifficulty;
    game.levelIndex = _baseLevelData.levelIndex;
    game.time = _gameTime;
    game.mistakes = _mistakesMade;
    game.score = _scoreSystem->CurrentScore();
    // Added in 64 bits and then capped, since the sum can pass the 32-bit range: 2147483600 plus a
    // bonus of 100 gives 2147483647 instead of wrapping round.
    game.experience = static_cast<int32_t>(std::min<int64_t>(
        int64_t{GameExperience()} + _experienceSystem->GetTimeExperienceBonus(_gameDifficulty, _gameTime),
        std::numeric_limits<int32_t>::max()));
    game.replay = _isBoardAlreadyCompleted;
    game.challengeDate = _challengeDate;
    game.eventWeek = _eventWeek;
    // Other game types pass on the status already held in the member.
    if (_sudokuType == E_SudokuType::daily_challenges) _dailyStreakStatus = DailyStreakStatus();
    game.dayStreakStatus = _dailyStreakStatus;
    return game;
}

// Returns -1 when the win has no bearing on the streak, 0 when the streak day is not yesterday,
// and 1 when the streak grows. With today as day 10 and the streak at day 9, the challenge of day
// 10 gives 1 and that of day 9 gives -1; with the streak at day 7, the challenge of day 10 gives
// 0. Though const, it writes to the user's progress.
int32_t SudokuGameSO::DailyStreakStatus() const {
    if (_isBoardAlreadyCompleted) return -1;
    UserProgressSO* progress = _progress;
    const platform::DateTime now = platform::Time::Now();
    // A first streak is dated yesterday, so that winning today's challenge passes both tests below
    // and counts.
    if (!progress->IsDailyStreakSaved()) progress->SetInitialDayStreakDate(now.AddDays(-1));
    const platform::DateTime streakDay = progress->DailyStreakDate().Date();
    if (_challengeDate.AddDays(-1).Date() < streakDay) return -1;
    if (now.AddDays(-1).Date() != streakDay) return 0;
    progress->AddDaysStreak();
    return 1;
}

// A negative amount takes experience away, but the total stops at zero: 2 with -5 gives 0. A daily
// challenge that was already completed earns nothing and raises no event.
void SudokuGameSO::AddExperience(int32_t p_x, int32_t p_y, float p_amount, bool p_record) {
    if (_sudokuType == E_SudokuType::daily_challenges && _isBoardAlreadyCompleted) return;
    const int32_t before = GameExperience();
    _gameExperience = std::clamp(_gameExperience + p_amount, 0.0f, std::numeric_limits<float>::max());
    if (p_record) AddEarnedExperienceToLastUndoAction(p_amount);
    OnExperienceUpdated(GameExperience());
    // Compares whole-number totals, so an amount too small to change the shown value triggers no
    // mini popup.
    if (GameExperience() != before && _abTest->ExperienceMiniPopup() != AB_ExperienceMiniPopup::A_Control)
        _experienceSystem->TriggerMiniPopup(p_x, p_y);
}

// Gathers the state needed to continue the game. A new member that has to survive a restart must
// be copied here as well. The experience goes in as the raw float, so fractions are kept.
void SudokuGameSO::SaveCurrentGame() {
    SavedGameState game;
    game.sudokuType = _sudokuType;
    game.sudokuDifficulty = _gameDifficulty;
    game.SetChallengeDate(_challengeDate);
    game.isBoardCompleted = _isBoardAlreadyCompleted;
    game.gamePoints = _gameExperience;
    game.mistakesDone = _mistakesMade;
    game.areMistakesBlocked = _areMistakesBlocked;
    game.gameTime = _gameTime;
    game.playersCompletedPercentage = _playersCompletedPercentage;
    game.eventWeek = _eventWeek;
    game.isMagicNoteUsed = _isMagicNoteUsed;
    game.isMagicNoteActive = _isMagicNoteActive;
    game.lastSelectedPosition = _selectedSquarePos;
    game.baseLevelData = _baseLevelData;
    game.savedLevelSquaresList = CurrentSolutionSquaresList();
    game.savedUndoQueue = _undoQueueList;
    _sudokuSaveSystemSO->SaveCurrentGame(game);
}

void SudokuGameSO::FinishGameTimer() { StopBoardRoutines(); }

}  // namespace gridlark
