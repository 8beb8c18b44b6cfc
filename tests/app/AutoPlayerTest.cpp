// The memory benchmark's player: it plays the shipped game by taps, from the dashboard to a solved
// board, with exactly the moves it was asked for.
#include <gtest/gtest.h>

#include "app/AutoPlayer.h"
#include "engine/SudokuSavedDataSO.h"
#include "engine/SudokuStreakCounterSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/DataManager.h"
#include "foundation/GameManager.h"
#include "foundation/ScreensManager.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/AdsService.h"
#include "services/UserProgressSO.h"
#include "support/LogCapture.h"
#include "tests/board/GameScreenFixture.h"

namespace gridlark {
namespace {

class AutoPlayerTest : public testing::GameScreenFixture {
  protected:
    // Starts the game from its first scene under a player of p_moves moves.
    void StartUnderPlayer(int p_moves) {
        platform::GameObject* object = platform::GameObject::Create("AutoPlayer");
        platform::DontDestroyOnLoad(object);
        auto* player = object->AddComponent<AutoPlayer>();
        player->events = &app().events();
        player->moves = p_moves;
        app().engine().scenes().LoadScene("Scene_Init");
    }
    // Plays from the first scene until the player quits the game, at most p_seconds of game time.
    void Play(int p_moves, double p_seconds) {
        StartUnderPlayer(p_moves);
        RunUntil([this] { return app().engine().QuitRequested(); }, p_seconds);
    }
    // Whether the player has filled a cell of the board yet.
    bool BoardHasEntries() {
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
                if (Data(x, y)->IsUserFillType() && !Data(x, y)->IsEmpty()) return true;
        return false;
    }
    testing::LogCapture log;
};

TEST_F(AutoPlayerTest, PlaysNotesThenSolvesTheBoardWithTheMovesAskedFor) {
    Play(81, 90);
    ASSERT_TRUE(app().engine().QuitRequested()) << "the game ends within its time";
    EXPECT_EQ(log.Count("[AutoPlayer] New easy game"), 1u);
    EXPECT_EQ(log.Count("[AutoPlayer] Played 81 moves, the board is solved"), 1u);
    EXPECT_TRUE(game()->IsBoardSolved());
    EXPECT_EQ(log.Count("stopping"), 0u);
    EXPECT_TRUE(ScreensManager::Instance->IsPlayerAtScreen(E_ScreenName::GameResult)) << "the result shows";
}

TEST_F(AutoPlayerTest, ARestartOfTheGameUnderItPlaysAgainFromTheDashboard) {
    // As the refused account does: the game restarts while the player is between its moves.
    StartUnderPlayer(81);
    RunUntil([this] { return log.Contains("[AutoPlayer] New easy game"); }, 60);
    RunUntil([this] { return BoardHasEntries(); }, 30);
    ASSERT_TRUE(BoardHasEntries()) << "the player is under way";
    GameManager::RestartGame();
    RunUntil([this] { return app().engine().QuitRequested(); }, 180);
    ASSERT_TRUE(app().engine().QuitRequested()) << "the game ends within its time";
    EXPECT_EQ(log.Count("[AutoPlayer] The game restarted; playing again from the dashboard"), 1u);
    EXPECT_EQ(log.Count("[AutoPlayer] New easy game"), 2u);
    EXPECT_EQ(log.Count("[AutoPlayer] Played 81 moves, the board is solved"), 1u);
    EXPECT_EQ(log.Count("stopping"), 0u) << log.Joined();
    EXPECT_TRUE(game()->IsBoardSolved());
}

// A player of ten wins with a game in progress and a puzzle streak: the new game asks whether to end the
// streak, an ad comes before the board and the bombs' introduction over it; the player answers each.
TEST_F(AutoPlayerTest, AnswersThePopUpsOfAPlayerWithSeveralWins) {
    StartApp();
    DataManager::UserProgress()->SetRecoveredTotalGames(10);
    StartNewGame();
    const platform::Vector2Int cell = FirstEmptyCell();
    TapCell(cell.x, cell.y);
    TapNumber(Data(cell.x, cell.y)->correctNumber);
    app().PressBack();  // home, the board saved
    app().Advance(0.6);
    ASSERT_TRUE(DataManager::SudokuSavedData()->IsSavedGameInProgress());
    DataManager::ABTest()->ForceAB(static_cast<int32_t>(E_ABType::SudokuStreakCounter), "B");
    DataManager::SudokuStreakCounter()->IncreaseStreak();
    ASSERT_TRUE(DataManager::SudokuStreakCounter()->CanLoseStreak());
    platform::AdsService::Shared().outcomes.interstitialReady = true;
    RecreateApp();
    Play(81, 180);
    ASSERT_TRUE(app().engine().QuitRequested()) << log.Joined();
    for (const char* line :
         {"[AutoPlayer] Keeping the streak: going on with the game in progress", "[AutoPlayer] Closing an ad",
          "[AutoPlayer] Reading introduction 5", "[AutoPlayer] Played 81 moves, the board is solved"})
        EXPECT_GE(log.Count(line), 1u) << line;
    EXPECT_EQ(log.Count("stopping"), 0u) << log.Joined();
    EXPECT_TRUE(game()->IsBoardSolved());
    EXPECT_TRUE(ScreensManager::Instance->IsPlayerAtScreen(E_ScreenName::GameResult))
        << "the ad after the board closed too";
}

TEST_F(AutoPlayerTest, FewerMovesThanEmptyCellsLeaveTheBoardOpen) {
    Play(5, 60);
    ASSERT_TRUE(app().engine().QuitRequested());
    EXPECT_EQ(log.Count("[AutoPlayer] Played 5 moves"), 1u);
    EXPECT_FALSE(game()->IsBoardSolved());
    int filled = 0;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) filled += Data(x, y)->IsUserFillType() && !Data(x, y)->IsEmpty();
    EXPECT_EQ(filled, 5) << "each move fills one cell with its right number";
}

}  // namespace
}  // namespace gridlark
