// The end of a game: lost by mistakes or solved and recorded everywhere it counts; and the experience rule.
#include "engine/SudokuGameSO.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ExperienceSystemSO.h"
#include "engine/GameResultSO.h"
#include "engine/LevelFeedbackDataSO.h"
#include "engine/SavedGameState.h"
#include "engine/ScoreSystemSO.h"
#include "engine/SudokuSaveSystemSO.h"
#include "engine/SudokuStreakCounterSO.h"
#include "engine/UserInventorySO.h"
#include "engine/UserProgressSO.h"
#include "events/DailyChallengeSO.h"
#include "events/DailyStreakCounterSO.h"
#include "events/RoadmapEventsSO.h"
#include "events/RoadmapLevelsSO.h"
#include "events/WinStreakEventSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/AudioManager.h"
#include "foundation/AutomaticAutocompleteSO.h"
#include "foundation/DataManager.h"
#include "foundation/ScreensManager.h"
#include "foundation/SettingsSO.h"
#include "foundation/StoreFiles.h"
#include "menus/TutorialSO.h"
#include "platform/core/Engine.h"
#include "services/LevelStatusAPI.h"
#include "social/LeaderboardsDataSO.h"

namespace gridlark {

namespace {

void ShowScreen(E_ScreenName p_screen) {
    if (ScreensManager::Instance) ScreensManager::Instance->ShowScreen(p_screen);
}

void PlaySound(E_AudioClipType p_clip) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound(p_clip);
}

}  // namespace

void SudokuGameSO::CheckGameStatus() {
    const bool lostByMistakes = _mistakesMade >= MaxMistakesAllowed();
    if (_sudokuType == E_SudokuType::win_streak_event && lostByMistakes) {
        SaveCurrentGame();
        DataManager::WinStreakEvent()->LevelFailed();
        ShowScreen(E_ScreenName::WinStreakContinue);
        PlaySound(E_AudioClipType::sfx_game_lost);
        return;
    }
    if (DataManager::Settings()->AllowMistakeLimit() && !_areMistakesBlocked && lostByMistakes) {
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

    UserInventorySO* inventory = DataManager::UserInventory();
    UserProgressSO* progress = DataManager::UserProgress();
    const bool replay = _isBoardAlreadyCompleted;
    const auto experience = static_cast<int32_t>(std::min<int64_t>(
        int64_t{GameExperience()} + _experienceSystem->GetTimeExperienceBonus(_gameDifficulty, _gameTime),
        std::numeric_limits<int32_t>::max()));

    GameResultSO* result = DataManager::GameResultData();
    result->ResetData();
    result->currentCoins = inventory->Coins();
    result->levelScore = _scoreSystem->CurrentScore();
    result->currentExperience = inventory->Experience();
    if (!replay) result->earnedExperience = experience;
    result->sudokuType = _sudokuType;
    result->sudokuDifficulty = _gameDifficulty;
    result->playedTime = _gameTime;
    if (_sudokuType == E_SudokuType::daily_challenges) {
        result->challengeDate = _challengeDate;
        result->isDayAlreadyCompleted = replay;
    }
    if (_sudokuType == E_SudokuType::roadmap_event)
        result->roadmapLevel = DataManager::RoadmapLevels()->LastCompleteIndex() + 1;

    if (_abTest->DailyStreakCounter() != AB_DailyStreakCounter::A_Control)
        _dailyStreakCounterSO->RegisterStreak();

    if (!replay) {
        progress->AddNewScore(_sudokuType, _gameDifficulty, experience);
        progress->AddNewTime(_sudokuType, _gameDifficulty, _gameTime);
        progress->AddGameWon(_sudokuType, _gameDifficulty, experience);
        result->hasCompletedChapterProgressGames = progress->HasCompletedChapterProgressGames();
        result->chapterProgressGamesTarget = progress->ChapterProgressRewardTarget();
        result->completedSudokusRewardValue = progress->CompletedSudokusRewardValue();
        result->gamesCompleted = progress->completedSudokus - 1;
        if (result->hasCompletedChapterProgressGames) {
            // The result screen shows the coins arriving, so the change is not announced now.
            inventory->ModifyCoinsValue(result->completedSudokusRewardValue, false);
            progress->ResetCompletedSudokusData();
        }
    }
    if (_mistakesMade == 0) progress->AddGameWonWithoutMistakes(_sudokuType, _gameDifficulty);
    if (!replay) {
        inventory->ModifyExperienceValue(experience);
        DataManager::Leaderboards()->ModifyEarnedExperience(experience);
    }
    if (_sudokuType == E_SudokuType::daily_challenges) _dailyStreakStatus = DailyStreakStatus();
    DataManager::LevelFeedback()->CheckLevelFeedbackData(_baseLevelData.levelIndex);
    SaveGameAsCompleted();

    switch (_sudokuType) {
        case E_SudokuType::daily_challenges:
            if (!replay && DataManager::DailyChallenge()->IsMonthCompleted(_challengeDate)) {
                result->monthWasCompleted = true;
                progress->AddNewTrophy();
            }
            break;
        case E_SudokuType::roadmap_event:
            DataManager::RoadmapLevels()->CompleteLevel();
            DataManager::RoadmapEvents()->CompleteLevel();
            break;
        case E_SudokuType::win_streak_event:
            DataManager::WinStreakEvent()->LevelWon();
            break;
        default:
            break;
    }
    DataManager::Tutorial()->IfTutorialCanProgress();
    OnBoardCompleted();
    SendLevelComplete(experience);

    _isBoardAlreadyCompleted = true;
    DataManager::AutomaticAutocomplete()->AutoActivateAfterCompleteGames();
    DataManager::SudokuStreakCounter()->IncreaseStreak();
}

int32_t SudokuGameSO::DailyStreakStatus() const {
    if (_isBoardAlreadyCompleted) return -1;
    UserProgressSO* progress = DataManager::UserProgress();
    const platform::DateTime now = platform::Time::Now();
    if (!progress->IsDailyStreakSaved()) progress->SetInitialDayStreakDate(now.AddDays(-1));
    const platform::DateTime streakDay = progress->DailyStreakDate().Date();
    if (_challengeDate.AddDays(-1).Date() < streakDay) return -1;
    if (now.AddDays(-1).Date() != streakDay) return 0;
    progress->AddDaysStreak();
    return 1;
}

void SudokuGameSO::SendLevelComplete(int32_t p_experience) const {
    const bool chapterClaimed = DataManager::GameResultData()->hasCompletedChapterProgressGames;
    const auto send = [&](E_SudokuType p_type, int32_t p_experienceSent, platform::DateTime p_date,
                          int32_t p_streak, const std::string& p_week, bool p_claimed) {
        LevelStatusAPI::LevelComplete(p_type, _gameDifficulty, _gameTime, p_experienceSent, _mistakesMade,
                                      p_date, p_streak, p_week, p_claimed);
    };
    const platform::DateTime noDate = platform::DateTime::MinValue();
    switch (_sudokuType) {
        case E_SudokuType::normal:
        case E_SudokuType::win_streak_event:
            send(E_SudokuType::normal, p_experience, noDate, -1, {}, chapterClaimed);
            break;
        case E_SudokuType::daily_challenges:
            send(E_SudokuType::daily_challenges, _isBoardAlreadyCompleted ? 0 : p_experience, _challengeDate,
                 _dailyStreakStatus, {}, chapterClaimed && !_isBoardAlreadyCompleted);
            break;
        case E_SudokuType::roadmap_event:
            send(E_SudokuType::roadmap_event, p_experience, noDate, -1, _eventWeek, chapterClaimed);
            break;
        case E_SudokuType::unknown:
            break;
    }
}

void SudokuGameSO::AddExperience(int32_t p_x, int32_t p_y, float p_amount, bool p_record) {
    if (_sudokuType == E_SudokuType::daily_challenges && _isBoardAlreadyCompleted) return;
    const int32_t before = GameExperience();
    _gameExperience = std::clamp(_gameExperience + p_amount, 0.0f, std::numeric_limits<float>::max());
    if (p_record) AddEarnedExperienceToLastUndoAction(p_amount);
    OnExperienceUpdated(GameExperience());
    if (GameExperience() != before && _abTest->ExperienceMiniPopup() != AB_ExperienceMiniPopup::A_Control)
        _experienceSystem->TriggerMiniPopup(p_x, p_y);
}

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

void SudokuGameSO::SaveGameAsCompleted() {
    _sudokuSaveSystemSO->SaveGameAsCompleted(_sudokuType, _challengeDate);
}

void SudokuGameSO::FinishGameTimer() { StopBoardRoutines(); }

}  // namespace gridlark
