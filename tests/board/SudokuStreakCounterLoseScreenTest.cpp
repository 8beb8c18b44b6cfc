/*
 * Checks the warning that stands between the dashboard's menu and a new game when a saved game and
 * a streak are both at stake. Each test leaves an easy game in progress, sets up the streak and
 * picks another difficulty. It then follows one way on: no warning at all, continuing the saved
 * game, or ending the streak. The difficulty of the board that opens tells which game was started,
 * because the saved one is easy and the picked one is not.
 */
#include <gtest/gtest.h>

#include "board/GameScreenFixture.h"
#include "engine/SudokuStreakCounterSO.h"
#include "foundation/ABTestSO.h"
#include "platform/ui/Text.h"

namespace gridlark {
namespace {

using platform::Vector2Int;

class SudokuStreakCounterLoseScreenTest : public testing::GameScreenFixture {
  protected:
    inline static const std::string kWarning =
        "MasterCanvas/SafeArea/Screens/SudokuStreakCounterLose/Content/Card/";
    SudokuStreakCounterSO* Streak() { return DataManager::SudokuStreakCounter(); }
    bool WarningOpen() {
        return ScreensManager::Instance->IsScreenAtQueue(E_ScreenName::SudokuStreakCounterLose);
    }
    // An easy game with one entry, left for the dashboard with its save.
    Vector2Int LeaveAGameInProgress() {
        StartNewGame();
        const Vector2Int cell = FirstEmptyCell();
        TapCell(cell.x, cell.y);
        TapNumber(Data(cell.x, cell.y)->correctNumber);
        app().PressBack();
        app().Advance(0.5);
        return cell;
    }
    void PickFromTheMenu(const std::string& p_difficulty) {
        ASSERT_TRUE(app().Click(Find("MasterCanvas/SafeArea/DashboardCenter/MainButtons/NewGameButton")));
        app().Advance(0.3);
        ASSERT_TRUE(app().Click(Find(kDifficultyButtons + p_difficulty)));
        app().Advance(0.3);
    }
    // Needs a streak of zero to begin with: the increases add to what is there, and the assert
    // compares the total with p_games.
    void RunAStreakOf(int p_games) {
        DataManager::ABTest()->ForceAB(static_cast<int32_t>(E_ABType::SudokuStreakCounter), "B");
        for (int i = 0; i < p_games; ++i) Streak()->IncreaseStreak();
        ASSERT_EQ(Streak()->StreakAmount(), p_games);
    }
};

TEST_F(SudokuStreakCounterLoseScreenTest, WithoutAStreakToLoseANewGameStartsAtOnce) {
    StartApp();
    LeaveAGameInProgress();
    // Variant B is forced here too, so that the missing warning comes from the streak of zero and
    // not from the variant.
    DataManager::ABTest()->ForceAB(static_cast<int32_t>(E_ABType::SudokuStreakCounter),
                                   "B");  // no streak yet
    PickFromTheMenu("hard");
    EXPECT_FALSE(WarningOpen());
    WaitForBoard();
    EXPECT_EQ(game()->GameDifficulty(), E_SudokuDifficulty::hard);
}

TEST_F(SudokuStreakCounterLoseScreenTest, ContinueKeepsTheStreakAndTheSavedGame) {
    StartApp();
    const Vector2Int cell = LeaveAGameInProgress();
    RunAStreakOf(3);
    PickFromTheMenu("medium");
    ASSERT_TRUE(WarningOpen());
    EXPECT_NE(Find(kWarning + "Message")->GetComponent<platform::Text>()->text().find('3'),
              std::string::npos);
    EXPECT_TRUE(Find(kWarning + "Continue")->activeSelf());
    EXPECT_FALSE(Find(kWarning + "GoBack")->activeSelf()) << "no game-over screen beneath";

    ASSERT_TRUE(app().Click(Find(kWarning + "Continue")));
    WaitForBoard();
    EXPECT_FALSE(WarningOpen());
    EXPECT_FALSE(ScreensManager::Instance->IsScreenAtQueue(E_ScreenName::NewGameWithProgress));
    // Medium was picked, so easy shows that the pick was dropped for the saved game.
    EXPECT_EQ(game()->GameDifficulty(), E_SudokuDifficulty::easy);
    EXPECT_TRUE(Data(cell.x, cell.y)->HasNumber()) << "the saved game goes on";
    EXPECT_EQ(Streak()->StreakAmount(), 3);
}

TEST_F(SudokuStreakCounterLoseScreenTest, EndingTheStreakStartsTheChosenGame) {
    StartApp();
    LeaveAGameInProgress();
    RunAStreakOf(2);
    PickFromTheMenu("expert");
    ASSERT_TRUE(WarningOpen());
    ASSERT_TRUE(app().Click(Find(kWarning + "EndStreak")));
    WaitForBoard();
    EXPECT_FALSE(WarningOpen());
    EXPECT_EQ(Streak()->StreakAmount(), 0);
    // Expert instead of the saved easy game, and a new board, show that the pick was carried out.
    EXPECT_EQ(game()->GameDifficulty(), E_SudokuDifficulty::expert);
    EXPECT_TRUE(game()->IsNewBoard());
}

TEST_F(SudokuStreakCounterLoseScreenTest, TheWarningCountsOnePuzzleAndSeveralPuzzles) {
    StartApp();
    LeaveAGameInProgress();
    RunAStreakOf(1);
    // Continue keeps the streak, so the first pass adds nothing to the streak of 1 and the second
    // raises it to 2. The full stop in the first text matters: without it "1 puzzles" would match
    // as well.
    for (const auto& [streak, words] :
         {std::pair{1, "your streak of 1 puzzle."}, std::pair{2, "of 2 puzzles."}}) {
        while (Streak()->StreakAmount() < streak) Streak()->IncreaseStreak();
        PickFromTheMenu("medium");
        ASSERT_TRUE(WarningOpen());
        const std::string text = Find(kWarning + "Message")->GetComponent<platform::Text>()->text();
        EXPECT_NE(text.find(words), std::string::npos) << text;
        ASSERT_TRUE(app().Click(Find(kWarning + "Continue")));
        WaitForBoard();
        // Leaves the game unfinished for the dashboard again, so the next pass has a saved game to
        // be warned about.
        app().PressBack();
        app().Advance(0.5);
    }
}

}  // namespace
}  // namespace gridlark
