/*
 * Checks which level the daily challenge hands out for a date. Normally the date is turned into a
 * position in a fixed list, and the difficulty and id found there select a level of the database;
 * after ten wins under the habit variant, a pick based on those wins takes its place and is saved
 * for the date. The helpers fetch their store on each call, so they still work after a test has
 * started the stores again. ChallengeIndex tells the position of the latest request and has to be
 * read before the next one.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/LevelsDatabaseSO.h"
#include "events/DailyChallengeHabitBasedLevelsSO.h"
#include "events/DailyChallengeLevelsSO.h"
#include "events/DailyChallengeSO.h"
#include "support/LogCapture.h"
#include "tests/engine/StoresFixture.h"

namespace gridlark {
namespace {

using platform::DateTime;
using testing::LogCapture;

class DailyChallengeLevelsTest : public testing::StoresFixture {
  protected:
    void SetUp() override { Start(); }
    static DailyChallengeLevelsSO& Levels() { return *DataManager::DailyChallengeLevels(); }
    static DailyChallengeHabitBasedLevelsSO& Habits() { return *DataManager::DailyChallengeHabitBased(); }
    // Only the store of the variants is loaded again, so wins and picks already held by the other
    // stores stay as they are.
    void SetHabitVariant(AB_DailyChallengeHabitBased p_variant) const {
        WriteStoreFile("ABTestSO",
                       fmt::format(R"({{"_dailyChallengeHabitBased_new":{}}})", static_cast<int>(p_variant)));
        DataManager::ABTest()->LoadData();
    }
    // The pick the fixed list holds at a position.
    static const DailyChallengeRandomDayData& Pick(int32_t p_position) {
        // at() throws for a position outside the list, and a negative one becomes a huge index and
        // throws too.
        return Levels().dailyChallengeLevelsList.at(static_cast<size_t>(p_position));
    }
};

TEST_F(DailyChallengeLevelsTest, EveryDateReadsItsSlotOfTheFiveYearCycle) {
    // The positions follow year % 5 * 372 + (month - 1) * 31 + day, with 31 slots for every month.
    // For 29 February 2024 that is 4 * 372 + 31 + 29 = 1548. The range runs from 1 to 1860, and
    // 2030 begins again at 1.
    const struct {
        DateTime date;
        int32_t position;
    } rows[] = {
        {DateTime(2025, 1, 1), 1},      {DateTime(2025, 2, 1), 32},     {DateTime(2028, 12, 31), 1488},
        {DateTime(2024, 12, 31), 1860}, {DateTime(2029, 12, 31), 1860}, {DateTime(2024, 2, 29), 1548},
        {DateTime(2022, 1, 15), 759},   {DateTime(2030, 1, 1), 1},      {DateTime(2022, 2, 1), 776},
    };
    DataManager::LevelsDatabase()->LevelsCount(E_SudokuDifficulty::easy);  // its first use reads the file
    LogCapture log;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.date.Year() * 10000 + row.date.Month() * 100 + row.date.Day());
        const auto level = Levels().GetDailyChallengeSudoku(row.date);
        EXPECT_EQ(Levels().ChallengeIndex(), row.position);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->difficulty, Pick(row.position).difficulty);
        EXPECT_EQ(level->levelIndex, Pick(row.position).id);
        EXPECT_EQ(level->unsolvedData.size(), 81u);
    }
    EXPECT_FALSE(log.Contains("[DailyChallengeLevels]"));
    EXPECT_FALSE(log.Contains("[LevelsDatabase]"));
}

TEST_F(DailyChallengeLevelsTest, EveryDateOfACycleHasItsOwnAuthoredLevel) {
    LogCapture log;
    std::map<int32_t, int> positions;
    // The map counts distinct positions, so its size matches the 1826 days only if no two dates
    // share one. Slots such as 30 February are simply left out.
    for (DateTime date(2025, 1, 1); date < DateTime(2030, 1, 1); date = date.AddDays(1)) {
        const auto level = Levels().GetDailyChallengeSudoku(date);
        ASSERT_NE(level, nullptr);
        const DailyChallengeRandomDayData& pick = Pick(Levels().ChallengeIndex());
        ASSERT_EQ(level->levelIndex, pick.id);
        ASSERT_EQ(level->difficulty, pick.difficulty);
        ++positions[Levels().ChallengeIndex()];
    }
    EXPECT_EQ(positions.size(), 365u * 5 + 1);  // one leap day in the cycle
    EXPECT_FALSE(positions.contains(0));
    EXPECT_FALSE(log.Contains("No level"));
}

TEST_F(DailyChallengeLevelsTest, ThePackagedListIsTheGeneratorsOutputWithBalancedMonthBlocks) {
    const auto packaged = Levels().dailyChallengeLevelsList;
    ASSERT_EQ(packaged.size(), DailyChallengeLevelsSO::kListSize);
    ASSERT_EQ(Levels().daysPerMonthConfigList.size(), 4u);
    int32_t sum = 0;
    for (const auto& row : Levels().daysPerMonthConfigList) sum += row.daysPerMonth;
    EXPECT_EQ(sum, 31);

    auto* regenerated = platform::DataAsset::Create<DailyChallengeLevelsSO>();
    regenerated->SetReferences(DataManager::LevelsDatabase(), nullptr, nullptr);
    regenerated->daysPerMonthConfigList = Levels().daysPerMonthConfigList;
    // The packaged list depends on this seed, the month rows and the level database together. A
    // change to one of them or to the shuffle needs a newly generated list, or this comparison
    // fails.
    regenerated->GenerateRandomChallengesLists(20220201);
    EXPECT_TRUE(regenerated->dailyChallengeLevelsList == packaged);

    // Each block of 31 holds each row's difficulty as many times as the row says, with ids of the store.
    for (size_t block = 0; block < 60; ++block) {
        std::map<E_SudokuDifficulty, int32_t> counts;
        // Blocks are counted from index 0 of the list, not from the calendar positions, which
        // begin at 1.
        for (size_t i = block * 31; i < block * 31 + 31; ++i) {
            ++counts[packaged[i].difficulty];
            ASSERT_NE(packaged[i].id, LevelsDatabaseSO::kNoLevelId);
        }
        // Row k belongs to the difficulty with the value k, so the order of the rows carries
        // meaning.
        for (size_t k = 0; k < 4; ++k)
            ASSERT_EQ(counts[static_cast<E_SudokuDifficulty>(k)],
                      Levels().daysPerMonthConfigList[k].daysPerMonth);
    }
    // A different seed shuffles differently.
    regenerated->GenerateRandomChallengesLists(7);
    EXPECT_FALSE(regenerated->dailyChallengeLevelsList == packaged);
}

TEST_F(DailyChallengeLevelsTest, AListThatCannotBeReadPlaysARandomEasyLevelAndSaysSo) {
    const auto path = DataFolder() / "broken.json";
    // The first text breaks off in the middle of an array; the second is valid JSON but an array
    // where an object is expected. Both must be refused.
    for (const std::string text : {std::string("{\"dailyChallengeLevelsList\": [1, "), std::string("[]")}) {
        testing::WriteText(path, text);
        LogCapture log;
        EXPECT_FALSE(Levels().LoadFromFile(path.string()));
        EXPECT_TRUE(log.Contains("is no level list"));
        const auto level = Levels().GetDailyChallengeSudoku(DateTime(2026, 12, 28));
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->difficulty, E_SudokuDifficulty::easy);
        EXPECT_EQ(level->unsolvedData.size(), 81u);
        EXPECT_TRUE(log.Contains("No level at position"));
    }
}

TEST_F(DailyChallengeLevelsTest, HabitPicksFollowTheVariantAndTheTenthWinAndAreKeptPerDate) {
    const DateTime date(2026, 12, 28);
    // Copied by value, because the level is compared again after further requests.
    const auto fixed = *Levels().GetDailyChallengeSudoku(date);
    for (int i = 0; i < 9; ++i) Habits().RegisterNewDifficulty(E_SudokuDifficulty::simple);
    EXPECT_EQ(Levels().GetDailyChallengeSudoku(date)->levelIndex, fixed.levelIndex);  // nine wins: fixed list
    Habits().RegisterNewDifficulty(E_SudokuDifficulty::simple);

    SetHabitVariant(AB_DailyChallengeHabitBased::A_Control);
    EXPECT_EQ(Levels().GetDailyChallengeSudoku(date)->levelIndex, fixed.levelIndex);

    // Ten wins alone changed nothing under the control variant; both conditions are needed. The
    // month rows of the fixed list cover easy to expert only, so a simple level, with 36 squares
    // instead of 81, must come from the habit pick.
    SetHabitVariant(AB_DailyChallengeHabitBased::B_DifficultyHabitBased);
    const auto habit = *Levels().GetDailyChallengeSudoku(date);
    EXPECT_EQ(habit.difficulty, E_SudokuDifficulty::simple);
    EXPECT_EQ(habit.unsolvedData.size(), 36u);

    // The pick is on disk at once: the next start hands the date the same level.
    Start();
    // With the variant switched off, a saved pick still goes before the fixed list, so a date does
    // not change its level.
    SetHabitVariant(AB_DailyChallengeHabitBased::None);
    EXPECT_EQ(Levels().GetDailyChallengeSudoku(date)->levelIndex, habit.levelIndex);
    const platform::Json registry = StoreJson("DailyChallengeHabitBasedLevelsSO")["_levelsDateRegistry"];
    ASSERT_EQ(registry.size(), 1u);
    // The file's own key names: years list "MonthsList", months "DaysList".
    EXPECT_EQ(registry[0].value("year", 0), 2026);
    EXPECT_EQ(registry[0]["MonthsList"][0].value("month", 0), 12);
    EXPECT_EQ(registry[0]["MonthsList"][0]["DaysList"][0].value("day", 0), 28);
    EXPECT_TRUE(registry[0]["MonthsList"][0]["DaysList"][0].contains("dayData"));
}

TEST_F(DailyChallengeLevelsTest, TheWinRegistryKeepsTheLatestFifty) {
    // This is the oldest of 51 wins, so it is the one dropped, and the front of the list becomes
    // medium.
    Habits().RegisterNewDifficulty(E_SudokuDifficulty::expert);
    for (int i = 0; i < 50; ++i) Habits().RegisterNewDifficulty(E_SudokuDifficulty::medium);
    EXPECT_EQ(Habits().CompletedDifficulties().size(), 50u);
    EXPECT_EQ(Habits().CompletedDifficulties().front(), E_SudokuDifficulty::medium);
    Start();
    EXPECT_EQ(Habits().CompletedDifficulties().size(), 50u);
}

}  // namespace
}  // namespace gridlark
