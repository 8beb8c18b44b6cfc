/*
 * Checks how levels are picked from the lists kept per difficulty: at random, by id and by
 * position. The calls that return a record and those that return an id treat a difficulty without
 * a list differently, the first giving null and the second using the easy list. Picks draw on the
 * shared random generator, which the fixture seeds so that each run repeats.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/LevelsDatabaseSO.h"
#include "platform/core/Random.h"
#include "support/LogCapture.h"

namespace gridlark {
namespace {

using D = E_SudokuDifficulty;

// Picks only copy strings, so short placeholders stand in for level strings here.
class LevelsDatabaseSOTest : public ::testing::Test {
  protected:
    LevelsDatabaseSOTest() {
        platform::Random::Seed(11);
        db.AddLevel(D::easy, 1, "e1u", "e1s");
        db.AddLevel(D::easy, 2, "e2u", "e2s");
        // Two medium levels share id 5, so a search by id has to choose between them.
        db.AddLevel(D::medium, 5, "first", "first-s");
        db.AddLevel(D::medium, 5, "second", "second-s");
        db.AddLevel(D::hard, 10, "h10u", "h10s");
        db.AddLevel(D::expert, 20, "x20u", "x20s");
        db.AddLevel(D::expert, 21, "x21u", "x21s");
        db.AddLevel(D::expert, 22, "x22u", "x22s");
        db.AddLevel(D::simple, 30, "s30u", "s30s");
    }
    LevelsDatabaseSO db;
};

TEST_F(LevelsDatabaseSOTest, RandomRecordCopiesTheLevelButLeavesTheDifficultyAtEasy) {
    // Hard holds a single level, so even a random pick has a known result.
    const auto record = db.GetRandomSudokuData(D::hard);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->difficulty, D::easy);
    EXPECT_EQ(record->levelIndex, 10);
    EXPECT_EQ(record->unsolvedData, "h10u");
    EXPECT_EQ(record->solvedData, "h10s");
    // Compares the pointers: the last level is the very record handed out, not an equal copy.
    EXPECT_EQ(db.LastLevelData(), record);
    EXPECT_EQ(db.RandomIndex(), 0);
    // The content is the same again, so only the address can tell the two records apart.
    EXPECT_NE(db.GetRandomSudokuData(D::hard), record) << "every pick hands out a new record";
}

TEST_F(LevelsDatabaseSOTest, RecordByIdCarriesTheAskedDifficultyAndTheFirstMatch) {
    const auto hard = db.GetSudokuDataById(D::hard, 10);
    ASSERT_TRUE(hard);
    EXPECT_EQ(hard->difficulty, D::hard);
    EXPECT_EQ(hard->unsolvedData, "h10u");

    const auto twin = db.GetSudokuDataById(D::medium, 5);
    ASSERT_TRUE(twin);
    EXPECT_EQ(twin->unsolvedData, "first");
}

TEST_F(LevelsDatabaseSOTest, UnknownIdFallsBackToARandomLevelWithItsOwnId) {
    std::set<int32_t> seen;
    // With three levels, the chance that 60 even draws miss one of them is below one in a billion.
    for (int i = 0; i < 60; ++i) {
        const auto record = db.GetSudokuDataById(D::expert, 999);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->difficulty, D::expert);
        // Ties the id to the strings: a record with id 21 must hold "x21u", not the asked 999 or
        // the text of another level.
        EXPECT_EQ(record->unsolvedData, fmt::format("x{}u", record->levelIndex));
        seen.insert(record->levelIndex);
    }
    EXPECT_EQ(seen, (std::set<int32_t>{20, 21, 22}));
}

TEST_F(LevelsDatabaseSOTest, DifficultiesWithoutAListGiveNoRecordButTheEasyListForIds) {
    // The last value, 42, matches no name of the enum and must be handled like the named ones
    // without a list.
    const D noList[] = {D::daily_challenge, D::none, static_cast<D>(42)};
    for (D difficulty : noList) {
        SCOPED_TRACE(static_cast<int>(difficulty));
        EXPECT_EQ(db.GetRandomSudokuData(difficulty), nullptr);
        EXPECT_EQ(db.GetSudokuDataById(difficulty, 1), nullptr);
        const int32_t id = db.GetRandomSudokuId(difficulty);
        // Ids 1 and 2 are the easy levels, so the id came from the easy list.
        EXPECT_TRUE(id == 1 || id == 2) << id;
        EXPECT_EQ(db.GetSudokuIdByIndex(difficulty, 1), 2);
    }
    EXPECT_EQ(db.GetSudokuIdByIndex(D::expert, 2), 22);
    EXPECT_EQ(db.GetSudokuIdByIndex(D::simple, 0), 30);
}

TEST_F(LevelsDatabaseSOTest, RandomPicksCoverTheListEvenly) {
    std::map<int32_t, int> counts;
    for (int i = 0; i < 3000; ++i) ++counts[db.GetRandomSudokuId(D::expert)];
    ASSERT_EQ(counts.size(), 3u);
    // Each level is expected about 1000 times in 3000 draws, with a standard deviation near 26.
    // The bound of 850 lies more than five deviations below, so it allows for chance but not for a
    // skewed pick.
    for (const auto& [id, count] : counts) EXPECT_GT(count, 850) << id;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(db.GetRandomSudokuData(D::simple)->levelIndex, 30);
}

TEST_F(LevelsDatabaseSOTest, EmptyListsAndPositionsOutsideAListGiveNothingAndLog) {
    testing::LogCapture log;
    // The expert list has positions 0 to 2, so 3 is the first one past its end.
    EXPECT_EQ(db.GetSudokuIdByIndex(D::expert, 3), LevelsDatabaseSO::kNoLevelId);
    EXPECT_EQ(db.GetSudokuIdByIndex(D::expert, -1), LevelsDatabaseSO::kNoLevelId);
    EXPECT_EQ(log.Count("[LevelsDatabase] No level at position"), 2u);

    db.Clear();
    EXPECT_EQ(db.GetRandomSudokuData(D::easy), nullptr);
    EXPECT_EQ(db.GetSudokuDataById(D::hard, 10), nullptr);
    // The fallback to the easy list does not help here, since Clear() emptied that as well.
    EXPECT_EQ(db.GetRandomSudokuId(D::none), LevelsDatabaseSO::kNoLevelId);
    // One line for each of the three calls after Clear().
    EXPECT_EQ(log.Count("[LevelsDatabase] No levels for"), 3u);
}

TEST(SudokuLevelDataTest, ResetKeepsTheDifficultyAndFieldsAreListedInFileOrder) {
    SudokuLevelData record;
    EXPECT_EQ(record.difficulty, D::easy);
    EXPECT_EQ(record.levelIndex, 0);
    record.difficulty = D::expert;
    record.levelIndex = 7;
    record.unsolvedData = "0";
    record.solvedData = "1";
    record.ResetData();
    EXPECT_EQ(record.difficulty, D::expert);
    EXPECT_EQ(record.levelIndex, 0);
    EXPECT_TRUE(record.unsolvedData.empty() && record.solvedData.empty());

    std::vector<std::string> keys;
    // The fields differ in type, so the visitor takes each by a generic reference and keeps only
    // the key.
    auto visitor = [&](const char* p_key, auto&) { keys.emplace_back(p_key); };
    record.Fields(visitor);
    EXPECT_EQ(keys, (std::vector<std::string>{"difficulty", "levelIndex", "unsolvedData", "solvedData"}));
}

TEST(DifficultyNameTest, NamesRoundTripAndUnknownValuesAreNamedSo) {
    for (D difficulty : {D::easy, D::medium, D::hard, D::expert, D::daily_challenge, D::simple, D::none})
        EXPECT_EQ(DifficultyFromName(DifficultyName(difficulty)), difficulty);
    // The value 6 belongs to no name, and naming it must still give a text.
    EXPECT_EQ(DifficultyName(static_cast<D>(6)), "unknown");
    EXPECT_EQ(DifficultyFromName("Easy"), std::nullopt);
}

}  // namespace
}  // namespace gridlark
