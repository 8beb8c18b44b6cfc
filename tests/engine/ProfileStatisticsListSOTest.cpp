/*
 * Checks how the statistics tab picks, orders and words its entries. Each test hands shared
 * entries to SortStatisticsList, which rebuilds the tab, and then asks for texts or rates by
 * position in the tab, not by position in the source. Because source and tab share the entries, a
 * test can change a counter and ask again without sorting anew.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "services/ProfileStatisticsListSO.h"
#include "tests/engine/AfterGameFixture.h"

namespace gridlark {
namespace {

using Entries = std::vector<std::shared_ptr<StatisticsData>>;
using D = E_SudokuDifficulty;

// Shared ownership lets a test keep hold of the same object that the list shows.
std::shared_ptr<StatisticsData> Entry(D p_difficulty, E_SudokuType p_type = E_SudokuType::normal) {
    return std::make_shared<StatisticsData>(p_type, p_difficulty);
}

class ProfileStatisticsListSOTest : public testing::AfterGameFixture {
  protected:
    ProfileStatisticsListSO& List() { return *DataManager::UserProfileStatistics(); }
};

TEST_F(ProfileStatisticsListSOTest, TheTabOrdersTheSourcesOwnEntries) {
    // Deliberately out of order, with the simple entry at index 2, which the tab must drop.
    const Entries source = {Entry(D::daily_challenge, E_SudokuType::daily_challenges),
                            Entry(D::expert),
                            Entry(D::simple),
                            Entry(D::medium),
                            Entry(D::easy),
                            Entry(D::hard)};
    List().SortStatisticsList(source);
    // Comparing vectors of shared pointers compares the addresses, so this also proves that the
    // tab holds the source's own objects and not copies with equal values.
    const Entries expected = {source[4], source[3], source[5], source[1], source[0]};
    EXPECT_EQ(List().StatisticsDataList(), expected)
        << "easy, medium, hard, expert, daily; the simple one hidden";
    EXPECT_EQ(List().MaxIndex(), 4);

    // The medium entry is at index 3 in the source but at position 1 in the tab.
    source[3]->gamesStarted = 12;
    EXPECT_EQ(List().GetStatisticsInfo(1).gamesStarted, "12")
        << "a change of the source shows without a rebuild";

    // A second call replaces the former entries instead of adding to them.
    List().SortStatisticsList({source[1], source[4]});
    EXPECT_EQ(List().StatisticsDataList(), (Entries{source[4], source[1]})) << "missing entries are left out";
    List().SortStatisticsList({});
    // MaxIndex is the count less one: 4 for the five entries above and -1 for none.
    EXPECT_EQ(List().MaxIndex(), -1);
}

// Raw counters and seconds on one side, the three texts expected from them on the other.
struct TextCase {
    const char* name;
    int32_t started, won;
    int32_t bestTime, averageTime;
    const char* winRate;
    const char* bestTimeText;
    const char* averageTimeText;
};

TEST_F(ProfileStatisticsListSOTest, EntryTexts) {
    auto entry = Entry(D::hard);
    List().SortStatisticsList({entry});
    // 3 of 4 wins is 75.00%, and 125 s is 2 * 60 + 5, hence "02:05". Minutes are not turned into
    // hours, so 3600 s is "60:00". A best time of INT_MAX reads "00:00". Five wins in three starts
    // would be 166.67% and is held at 100; without a positive number of starts there is no rate.
    for (const TextCase& c :
         std::initializer_list<TextCase>{{"three of four", 4, 3, 125, 3600, "75.00%", "02:05", "60:00"},
                                         {"a third", 3, 1, 59, 61, "33.33%", "00:59", "01:01"},
                                         {"every game", 7, 7, 0, 0, "100.00%", "00:00", "00:00"},
                                         {"nothing played", 0, 0, INT_MAX, 0, "N/A", "00:00", "00:00"},
                                         {"wins without starts", 0, 2, 90, 90, "N/A", "01:30", "01:30"},
                                         {"more wins than starts", 3, 5, 30, 30, "100.00%", "00:30", "00:30"},
                                         {"negative starts", -4, 1, 30, 30, "N/A", "00:30", "00:30"}}) {
        entry->gamesStarted = c.started;
        entry->gamesWon = c.won;
        entry->bestTime = c.bestTime;
        entry->averageTime = c.averageTime;
        const StatisticsInfo& info = List().GetStatisticsInfo(0);
        EXPECT_EQ(info.winRate, c.winRate) << c.name;
        EXPECT_EQ(info.bestTime, c.bestTimeText) << c.name;
        EXPECT_EQ(info.averageTime, c.averageTimeText) << c.name;
        const float rate = List().GetWinRate(0);
        // NaN is the numeric counterpart of "N/A"; any other rate has to lie within 0 to 100, also
        // for counters that contradict each other.
        EXPECT_TRUE(std::isnan(rate) || (rate >= 0 && rate <= 100)) << c.name << ": " << rate;
    }
}

// Thousands are set apart by spaces from four digits on, so 999 stays as it is and 1000 becomes "1
// 000".
TEST_F(ProfileStatisticsListSOTest, CountersAreSpacedNumbers) {
    auto daily = Entry(D::daily_challenge, E_SudokuType::daily_challenges);
    daily->gamesStarted = 1234567;
    daily->gamesWon = 1000;
    daily->winsWithoutMistakes = 999;
    daily->currentWinStreak = 12;
    daily->bestWinStreak = 34000;
    daily->daysStreak = 5;
    daily->trophiesWon = 0;
    List().SortStatisticsList({daily});
    const StatisticsInfo& info = List().GetStatisticsInfo(0);
    EXPECT_EQ(info.difficulty, D::daily_challenge);
    EXPECT_EQ(info.gamesStarted, "1 234 567");
    EXPECT_EQ(info.gamesWon, "1 000");
    EXPECT_EQ(info.winsWithoutMistakes, "999");
    EXPECT_EQ(info.currentWinStreak, "12");
    EXPECT_EQ(info.bestWinStreak, "34 000");
    EXPECT_EQ(info.daysStreak, "5");
    EXPECT_EQ(info.trophiesWon, "0");
}

TEST_F(ProfileStatisticsListSOTest, APositionOutsideTheTabGivesEmptyTexts) {
    List().SortStatisticsList({Entry(D::easy)});
    // With a single entry only position 0 exists. The three values are just below it, just past it
    // and as far out as the type allows.
    for (int32_t position : {-1, 1, INT_MAX}) {
        const StatisticsInfo& info = List().GetStatisticsInfo(position);
        EXPECT_EQ(info.difficulty, D::none) << position;
        EXPECT_EQ(info.winRate, "") << position;
        EXPECT_TRUE(std::isnan(List().GetWinRate(position))) << position;
    }
    // The line gives the position asked for and then the number of entries.
    EXPECT_TRUE(log.Contains("[ProfileStatisticsListSO] No statistics entry at 1 of 1"));
}

}  // namespace
}  // namespace gridlark
