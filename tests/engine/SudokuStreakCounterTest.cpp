/*
 * Checks the counter of boards solved in a row: when it counts, when starting another game would
 * cost the streak, and how giving up hands over to the chosen game. Each test starts with the
 * stores running and the counter's experiment set to its active group, while the counter itself is
 * still off. Tests then switch it on by hand or by forcing the experiment, and read results from
 * the counter and from its store file.
 */
#include <gtest/gtest.h>

#include <vector>

#include "StoresFixture.h"
#include "engine/SudokuSaveSystemSO.h"
#include "engine/SudokuSavedDataSO.h"
#include "engine/SudokuStreakCounterSO.h"
#include "support/TestLevels.h"

namespace gridlark {
namespace {

class SudokuStreakCounterTest : public testing::StoresFixture {
  protected:
    void SetUp() override {
        Start();
        SetExperiments(2, 1, 1);
        // The counter is fetched only after Start, which sets up the stores it comes from.
        streak = DataManager::SudokuStreakCounter();
    }
    // A saved game of the type; with one player entry when p_withEntry.
    void SaveGame(E_SudokuType p_type, bool p_withEntry) {
        SavedGameState game;
        game.sudokuType = p_type;
        game.sudokuDifficulty = E_SudokuDifficulty::easy;
        game.savedLevelSquaresList = testing::SquaresOf(testing::kPuzzle9, testing::kSolution9);
        if (p_withEntry) game.savedLevelSquaresList[0]->inputNumber = 4;
        DataManager::SudokuSaveSystem()->SaveCurrentGame(game);
    }
    void StreakOf(int32_t p_amount) {
        // Forcing the active group switches the counter on and sets it back to zero, so the streak
        // is exactly p_amount even when an earlier call left a higher number.
        streak->Force_AB(AB_SudokuStreakCounter::B_Active);
        for (int i = 0; i < p_amount; ++i) streak->IncreaseStreak();
    }

    SudokuStreakCounterSO* streak = nullptr;
};

TEST_F(SudokuStreakCounterTest, SolvedBoardsCountOnlyWhileTheCounterIsOnAndItsExperimentRuns) {
    std::vector<int32_t> raised;
    auto sub = streak->OnStreakIncreased.Subscribe([&](int32_t p_streak) { raised.push_back(p_streak); });
    streak->IncreaseStreak();
    EXPECT_EQ(streak->StreakAmount(), 0) << "off by default";
    streak->SwitchSettingsValue();
    streak->IncreaseStreak();
    streak->IncreaseStreak();
    // The event carries the new count, and the increase made while the counter was off raised
    // nothing.
    EXPECT_EQ(raised, (std::vector<int32_t>{1, 2}));
    streak->SwitchSettingsValue();
    streak->IncreaseStreak();
    EXPECT_EQ(streak->StreakAmount(), 2) << "switching off keeps the number";
    streak->SwitchSettingsValue();
    streak->IncreaseStreak();
    EXPECT_EQ(streak->StreakAmount(), 3) << "and switching on continues from it";
    EXPECT_EQ(testing::ReadText(StoreFile("SudokuStreakCounterSO")),
              R"({"_streakAmount":3,"_isStreakCounterActive":true})");

    // The counter is still switched on with 3 at this point, so only the change of group can stop
    // the next increase.
    SetExperiments(1, 1, 1);
    streak->IncreaseStreak();
    EXPECT_EQ(streak->StreakAmount(), 3) << "the control group never counts";
}

TEST_F(SudokuStreakCounterTest, WhenAStartWouldEndTheStreak) {
    struct Case {
        const char* what;
        int32_t streak;
        E_SudokuType savedType;
        bool withEntry;
        bool canLose;
    };
    // The first row meets all the conditions: a streak, a normal saved game and an entry in it.
    // Each later row breaks just one of them, and that is enough to keep the streak out of danger.
    const Case cases[] = {
        {"normal game with an entry", 4, E_SudokuType::normal, true, true},
        {"daily challenge with entries", 4, E_SudokuType::daily_challenges, true, false},
        {"normal game without entries", 4, E_SudokuType::normal, false, false},
        {"no streak", 0, E_SudokuType::normal, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StreakOf(c.streak);
        SaveGame(c.savedType, c.withEntry);
        EXPECT_EQ(streak->CanLoseStreak(), c.canLose);
    }
    streak->SwitchSettingsValue();
    EXPECT_FALSE(streak->CanLoseStreak()) << "counter off";
}

TEST_F(SudokuStreakCounterTest, GivingUpEndsTheStreakThenStartsTheChosenGame) {
    StreakOf(4);
    int started = 0;
    // The check inside the stored action proves the order: the streak is already 0 when the chosen
    // game starts.
    streak->AddContinueButtonBehaviour([&] {
        EXPECT_EQ(streak->StreakAmount(), 0);
        ++started;
    });
    streak->LoseStreak();
    streak->TriggerContinueButtonBehaviour();
    streak->TriggerContinueButtonBehaviour();
    EXPECT_EQ(started, 1) << "the stored start runs once";
    EXPECT_EQ(StoreJson("SudokuStreakCounterSO")["_streakAmount"], 0);
}

TEST_F(SudokuStreakCounterTest, ForcingTheExperimentStartsAfresh) {
    StreakOf(7);
    streak->Force_AB(AB_SudokuStreakCounter::B_Active);
    EXPECT_TRUE(streak->IsStreakCounterActive());
    EXPECT_EQ(streak->StreakAmount(), 0);
    streak->Force_AB(AB_SudokuStreakCounter::A_Control);
    EXPECT_FALSE(streak->IsStreakCounterActive());
    streak->LoseStreak();  // does nothing while off
    EXPECT_EQ(StoreJson("SudokuStreakCounterSO")["_isStreakCounterActive"], false);

    StreakOf(2);
    // The second Start must bring back the 2 from before it. From here the counter is fetched
    // again from DataManager instead of using the pointer taken in SetUp.
    Start();
    EXPECT_EQ(DataManager::SudokuStreakCounter()->StreakAmount(), 2);
    DataManager::SudokuStreakCounter()->DeleteData();
    // Deleting removes the file and also resets the counter in memory, which is off and without a
    // streak again.
    EXPECT_FALSE(HasStoreFile("SudokuStreakCounterSO"));
    EXPECT_FALSE(DataManager::SudokuStreakCounter()->IsStreakCounterActive());
    EXPECT_FALSE(DataManager::SudokuStreakCounter()->HasStreak());
}

}  // namespace
}  // namespace gridlark
