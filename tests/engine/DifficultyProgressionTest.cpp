/*
 * Checks how a number of won games is turned into a level with its progress, first on small tables
 * with known numbers and then on the table the game uses, and checks that the last chosen
 * difficulty is stored. The table tests share ExpectProgress, which compares the result for each
 * number of wins. The storage test needs the fixture's store folder and its Restart, which builds
 * a new registry that has to read the value back from disk.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/DifficultyProgressionDatabaseSO.h"
#include "engine/DifficultyProgressionSO.h"
#include "platform/core/DataAsset.h"
#include "tests/engine/AfterGameFixture.h"

namespace gridlark {
namespace {

using testing::ReadText;

class DifficultyProgressionTest : public testing::AfterGameFixture {};

// One row of expectations: after gamesWon wins, the level, the wins made within it and the wins it
// needs.
struct ProgressCase {
    int32_t gamesWon;
    DifficultyProgress expected;
};

// Compares field by field and names the wins in each message, so a failing row can be told from
// the others; the remaining rows are still checked.
void ExpectProgress(const DifficultyProgressionDatabaseSO& p_table,
                    std::initializer_list<ProgressCase> p_cases) {
    for (const ProgressCase& c : p_cases) {
        const DifficultyProgress progress = p_table.GetProgress(c.gamesWon);
        EXPECT_EQ(progress.level, c.expected.level) << c.gamesWon << " wins";
        EXPECT_EQ(progress.currentProgress, c.expected.currentProgress) << c.gamesWon << " wins";
        EXPECT_EQ(progress.maxProgress, c.expected.maxProgress) << c.gamesWon << " wins";
    }
}

// Each entry is a level and the wins needed to leave it, and wins are used up entry by entry. With
// 14 wins, 5 go to level 1 and 9 of 10 remain for level 2; with 15, level 3 starts at 0 of 20. All
// 35 used up gives level 4, one past the last entry, with 0 of 0 however many wins follow.
TEST_F(DifficultyProgressionTest, WonGamesWalkTheTableOfLevels) {
    const auto* table = platform::DataAsset::Create<DifficultyProgressionDatabaseSO>(
        std::vector<LevelProgressionData>{{1, 5}, {2, 10}, {3, 20}});
    EXPECT_EQ(table->MaxLevel(), 4);
    ExpectProgress(*table, {{0, {1, 0, 5}},
                            {4, {1, 4, 5}},
                            {5, {2, 0, 10}},
                            {14, {2, 9, 10}},
                            {15, {3, 0, 20}},
                            {34, {3, 19, 20}},
                            {35, {4, 0, 0}},
                            {1000, {4, 0, 0}}});

    // Without entries there is nothing to walk, so the level stays 1 with 0 of 0 for any wins
    // tried.
    const auto* empty =
        platform::DataAsset::Create<DifficultyProgressionDatabaseSO>(std::vector<LevelProgressionData>{});
    ExpectProgress(*empty, {{0, {1, 0, 0}}, {3, {1, 0, 0}}});
}

TEST_F(DifficultyProgressionTest, TheGamesTableStartsAtLevelOneAndEndsPastItsLastLevel) {
    const DifficultyProgressionDatabaseSO& table = *DataManager::DifficultyProgressionDatabase();
    ASSERT_FALSE(table.ProgressionDataList().empty());
    // The sum of all requirements is the first number of wins past the table, so the end is
    // checked without fixing the table's actual numbers here.
    int32_t total = 0;
    for (const LevelProgressionData& entry : table.ProgressionDataList()) {
        EXPECT_GT(entry.gamesRequired, 0) << "level " << entry.level;
        total += entry.gamesRequired;
    }
    ExpectProgress(
        table,
        {{0,
          {table.ProgressionDataList().front().level, 0, table.ProgressionDataList().front().gamesRequired}},
         {total, {table.MaxLevel(), 0, 0}}});
}

TEST_F(DifficultyProgressionTest, TheLastChosenDifficultyIsSavedAtOnce) {
    EXPECT_EQ(DataManager::DifficultyProgression()->LastDifficultyPlayed(), E_SudokuDifficulty::none);
    DataManager::DifficultyProgression()->SetLastDifficultyPlayed(E_SudokuDifficulty::expert);
    // Read straight after the setter, with no frame in between, so the setter itself must write
    // the file. The text is compared exactly, and expert is stored as the number 3.
    EXPECT_EQ(ReadText(StoreFile("DifficultyProgressionSO")), R"({"_lastDifficultyPlayed":3})");
    Restart();
    EXPECT_EQ(DataManager::DifficultyProgression()->LastDifficultyPlayed(), E_SudokuDifficulty::expert);
    // Deleting has to reset the value in memory as well as remove the file; the two checks below
    // cover one each.
    DataManager::DifficultyProgression()->DeleteData();
    EXPECT_EQ(DataManager::DifficultyProgression()->LastDifficultyPlayed(), E_SudokuDifficulty::none);
    EXPECT_FALSE(std::filesystem::exists(StoreFile("DifficultyProgressionSO")));
}

}  // namespace
}  // namespace gridlark
