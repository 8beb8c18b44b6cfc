// The game timer: counting seconds, pauses of any length, the app going to the background and coming back,
// a continued game, finishing; and the second chance of a lost game.
#include <gtest/gtest.h>

#include "app/DataRegistry.h"
#include "tests/engine/PlayToolsFixture.h"

namespace gridlark {
namespace {

using testing::kPuzzle9;
using testing::kSolution9;
using Lines = std::vector<std::string>;
using Times = std::vector<int>;

class SudokuGameSOTimerTest : public testing::PlayToolsTest {
  protected:
    void MakeMistakes(int p_count) {
        for (int i = 0; i < p_count; ++i) Enter(0, 0, 1 + i);  // (0, 0) is 4: 1, 2, 3 are wrong
    }
};

TEST_F(SudokuGameSOTimerTest, TheTimerCountsWholeSecondsAndAPauseOfAnyLengthCostsNothing) {
    Start(kPuzzle9);
    auto events = Record();
    game->StartGameTimer();
    Advance(0.95);
    EXPECT_EQ(game->GameTime(), 0);
    Advance(2.55);  // 3.5 s
    EXPECT_EQ(game->GameTime(), 3);

    game->PauseGameTimer();
    EXPECT_TRUE(game->IsGamePaused());
    Advance(100);
    EXPECT_EQ(game->GameTime(), 3);
    game->ResumeGameTimer();
    EXPECT_FALSE(game->IsGamePaused());
    Advance(1);
    EXPECT_EQ(events.Times("OnGameTimeUpdate"), (Times{1000, 2000, 3000, 104000}))
        << "the second under way when paused is finished after the resume";

    // A new start keeps the count and begins a fresh second.
    Advance(0.2);
    game->StartGameTimer();
    game->PauseGameTimer();
    game->StartGameTimer();
    EXPECT_FALSE(game->IsGamePaused()) << "a start ends a pause";
    Advance(1);
    EXPECT_EQ(events.Lines("OnGameTimeUpdate").back(), "OnGameTimeUpdate(5)");
    EXPECT_EQ(events.Times("OnGameTimeUpdate").back(), 105700);

    game->PauseGameTimer();
    game->FinishGameTimer();
    EXPECT_FALSE(game->IsGamePaused()) << "nor is a finished timer paused";
    Advance(5);
    EXPECT_EQ(game->GameTime(), 5);
    EXPECT_EQ(events.Lines("OnGamePause"),
              (Lines{"OnGamePause(false)", "OnGamePause(true)", "OnGamePause(false)", "OnGamePause(false)",
                     "OnGamePause(true)", "OnGamePause(false)", "OnGamePause(true)"}));
}

TEST_F(SudokuGameSOTimerTest, TheAppGoingAwayPausesAndSavesTheTimeAndALongAbsenceFinishesIt) {
    Start(kPuzzle9);
    game->StartGameTimer();
    Advance(7.5);
    // Before the app goes to the background the game screen saves the game and pauses the timer.
    game->SaveCurrentGame();
    game->PauseGameTimer();
    clock().AdvanceWall(platform::TimeSpan::FromMinutes(10));
    Advance(2);
    game->ResumeGameTimer();  // back within 30 minutes: the pause dialog resumes
    Advance(0.5);
    EXPECT_EQ(game->GameTime(), 8);

    game->PauseGameTimer();
    clock().AdvanceWall(platform::TimeSpan::FromMinutes(45));
    game->FinishGameTimer();  // back after 30 minutes or more
    game->ResumeGameTimer();  // a late resume finds nothing to resume
    Advance(5);
    EXPECT_EQ(game->GameTime(), 8);

    // A continued game counts on from the saved seconds.
    BuildDataRegistry(E_GameEnvironment::Development);
    engine().Frame();
    game = DataManager::GameData();
    game->ContinueSavedSudokuBoard();
    EXPECT_EQ(game->GameTime(), 7);
    game->StartGameTimer();
    Advance(1);
    EXPECT_EQ(game->GameTime(), 8);
}

TEST_F(SudokuGameSOTimerTest, ASecondChanceTakesBackOneMistakeOrAllOfAWinStreaksAndResumesTheTimer) {
    struct Row {
        const char* name;
        bool winStreak;
        E_SecondChanceType currency;
        int coins;
        int mistakesAfter;
        int coinsAfter;
    };
    const Row rows[] = {
        {"normal, coins", false, E_SecondChanceType::coins, 60, 2, 0},
        {"normal, ad", false, E_SecondChanceType::ad, 500, 2, 500},
        {"win streak, coins", true, E_SecondChanceType::coins, 500, 0, 400},
        {"win streak, ad", true, E_SecondChanceType::ad, 500, 0, 500},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        UseLevels(E_SudokuDifficulty::easy, {{kPuzzle9, kSolution9}});
        levels->AddLevel(E_SudokuDifficulty::medium, 1, kPuzzle9, kSolution9);
        if (row.winStreak) {
            game->CreateWinStreakSudokuBoard(2);
        } else {
            game->CreateNewSudokuBoard(E_SudokuDifficulty::easy);
        }
        inventory->SetCoinsValue(row.coins);
        game->StartGameTimer();
        MakeMistakes(3);
        ASSERT_TRUE(game->HasLostByMistakes());
        game->PauseGameTimer();  // the game-over or continue screen covers the board
        auto events = Record();
        game->UseSecondChance(row.currency);
        EXPECT_EQ(game->MistakesMade(), row.mistakesAfter);
        EXPECT_EQ(inventory->Coins(), row.coinsAfter);
        EXPECT_FALSE(game->IsGamePaused());
        EXPECT_EQ(events.Lines("OnGamePause").size() + events.Lines("OnMistakeMade").size(), 2u);
        EXPECT_EQ(events.Lines("OnMistakeMade"),
                  (Lines{fmt::format("OnMistakeMade({})", row.mistakesAfter)}));
        Advance(1);
        EXPECT_EQ(game->GameTime(), 1);
    }

    // In a normal game the next wrong number loses again.
    game->CreateNewSudokuBoard(E_SudokuDifficulty::easy);
    MakeMistakes(3);
    game->UseSecondChance(E_SecondChanceType::ad);
    Enter(1, 0, 1);  // (1, 0) is 8
    EXPECT_TRUE(game->HasLostByMistakes());

    // Without a mistake there is none to take back; an unknown payment gives nothing.
    game->CreateNewSudokuBoard(E_SudokuDifficulty::easy);
    game->UseSecondChance(E_SecondChanceType::ad);
    EXPECT_EQ(game->MistakesMade(), 0);
    inventory->SetCoinsValue(500);
    MakeMistakes(1);
    game->UseSecondChance(static_cast<E_SecondChanceType>(7));
    EXPECT_EQ(game->MistakesMade(), 1);
    EXPECT_EQ(inventory->Coins(), 500);
    EXPECT_TRUE(log.Contains("Unknown second-chance payment 7"));
}

}  // namespace
}  // namespace gridlark
