/*
 * Hangs the consequences of a won board on the board's events as a chain of small listeners. They
 * share state through the DataManager stores, above all GameResultData, which the first listener
 * fills and later ones add to or read, up to the level report. The order of the AddListener calls
 * is therefore part of the behaviour. Two further events cover the start of a board and a lost
 * win-streak game.
 */
#include "app/GameOutcomes.h"

#include "engine/AutomaticAutocompleteSO.h"
#include "engine/FinishedGame.h"
#include "engine/GameResultSO.h"
#include "engine/LevelCompleteReport.h"
#include "engine/LevelFeedbackDataSO.h"
#include "engine/SudokuGameSO.h"
#include "engine/SudokuSaveSystemSO.h"
#include "engine/SudokuStreakCounterSO.h"
#include "engine/WonGameProgress.h"
#include "events/DailyChallengeSO.h"
#include "events/DailyStreakCounterSO.h"
#include "events/RoadmapEventsSO.h"
#include "events/RoadmapLevelsSO.h"
#include "events/WinStreakEventSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/DataManager.h"
#include "services/LevelStatusAPI.h"
#include "services/TutorialSO.h"
#include "services/UserInventorySO.h"
#include "services/UserProgressSO.h"
#include "social/LeaderboardsDataSO.h"

namespace gridlark {
namespace {

using R = DataManager;

// The event a board belonged to completes its level.
void CompleteEventLevel(const FinishedGame& p_game) {
    // WireGameOutcomes adds this after SaveGameAsCompleted, so the month check comes after the
    // day's board was saved as completed. A type without a case here changes nothing.
    switch (p_game.type) {
        case E_SudokuType::daily_challenges:
            // Replays are left out: solving a day again in a month already complete would pass the
            // check once more and add a second trophy.
            if (!p_game.replay && R::DailyChallenge()->IsMonthCompleted(p_game.challengeDate)) {
                R::GameResultData()->monthWasCompleted = true;
                R::UserProgress()->AddNewTrophy();
            }
            break;
        case E_SudokuType::roadmap_event:
            // Taken before the CompleteLevel calls move the roadmap on. With a last complete index
            // of 4 the result holds 5; if read after the index had risen to 5, it would hold 6.
            R::GameResultData()->roadmapLevel = R::RoadmapLevels()->LastCompleteIndex() + 1;
            R::RoadmapLevels()->CompleteLevel();
            R::RoadmapEvents()->CompleteLevel();
            break;
        case E_SudokuType::win_streak_event:
            R::WinStreakEvent()->LevelWon();
            break;
        default:
            break;
    }
}

}  // namespace

void WireGameOutcomes(SudokuGameSO& p_board) {
    platform::Event<const FinishedGame&>& finished = p_board.OnGameFinished;
    finished.AddListener([](const FinishedGame& p_game) {
        const UserInventorySO& inventory = *R::UserInventory();
        // Coins and experience go in as they stand before RecordWonGameProgress, which is handed
        // the inventory two listeners later.
        R::GameResultData()->RecordFinishedGame(p_game, inventory.Coins(), inventory.Experience());
    });
    finished.AddListener([](const FinishedGame&) {
        // The control group gets no daily streak. In the other variants a replay registers too,
        // since this listener does not look at the board.
        if (R::ABTest()->DailyStreakCounter() != AB_DailyStreakCounter::A_Control)
            R::DailyStreakCounter()->RegisterStreak();
    });
    finished.AddListener([](const FinishedGame& p_game) {
        RecordWonGameProgress(p_game, *R::UserProgress(), *R::UserInventory(), *R::GameResultData());
    });
    finished.AddListener([](const FinishedGame& p_game) {
        if (!p_game.replay) R::Leaderboards()->ModifyEarnedExperience(p_game.experience);
    });
    finished.AddListener(
        [](const FinishedGame& p_game) { R::LevelFeedback()->CheckLevelFeedbackData(p_game.levelIndex); });
    finished.AddListener([](const FinishedGame& p_game) {
        R::SudokuSaveSystem()->SaveGameAsCompleted(p_game.type, p_game.challengeDate);
    });
    finished.AddListener(&CompleteEventLevel);
    finished.AddListener([](const FinishedGame&) { R::Tutorial()->IfTutorialCanProgress(); });
    finished.AddListener([](const FinishedGame&) { SudokuGameSO::OnBoardCompleted(); });
    finished.AddListener([](const FinishedGame& p_game) {
        // Read when the listener runs, after RecordWonGameProgress was given the same
        // GameResultData, so the report carries the flag as that step left it.
        SendLevelComplete(p_game, R::GameResultData()->hasCompletedChapterProgressGames);
    });
    finished.AddListener(
        [](const FinishedGame&) { R::AutomaticAutocomplete()->AutoActivateAfterCompleteGames(); });
    finished.AddListener([](const FinishedGame&) { R::SudokuStreakCounter()->IncreaseStreak(); });
    p_board.OnBoardStarted.AddListener(&LevelStatusAPI::LevelStart);
    p_board.OnWinStreakGameLost.AddListener([] { R::WinStreakEvent()->LevelFailed(); });
}

}  // namespace gridlark
