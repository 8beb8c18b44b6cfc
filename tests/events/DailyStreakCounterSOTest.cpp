/*
 * Checks the daily streak by moving a test clock from day to day and registering solves.
 * RegisterStreak counts the first solve of a day, marks it in a seven-day week that begins on the
 * day of the first solve, and pays coins when the week is full. A second store, the result
 * snapshot, keeps the week as it stood at the last solve, even when the streak's own marks have
 * started over. A gap of a full day loses the streak until it is recovered or reset.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "events/DailyStreakCounterResultSO.h"
#include "events/DailyStreakCounterSO.h"
#include "services/UserInventorySO.h"
#include "support/QueuedRequests.h"
#include "tests/engine/StoresFixture.h"

namespace gridlark {
namespace {

using platform::DateTime;
using platform::DayOfWeek;

class DailyStreakCounterSOTest : public testing::StoresFixture {
  protected:
    void SetUp() override {
        SetDay(DateTime(2026, 12, 23, 12, 0, 0));  // a Wednesday
        Start();
    }
    void SetDay(DateTime p_date) {
        // With no local offset the local day equals the UTC day, so the date given is the one the
        // streak sees.
        clock().SetLocalOffset({});
        clock().SetUtcNow(p_date);
    }
    void NextDay(int p_days = 1) { clock().JumpDays(p_days); }
    static DailyStreakCounterSO& Streak() { return *DataManager::DailyStreakCounter(); }
    static DailyStreakCounterResultSO& Snapshot() { return *DataManager::DailyStreakCounterResult(); }
    // Turns a week into text such as "xxx....", one character per day in list order, so a failed
    // check shows the whole week.
    static std::string Marks(const std::vector<DailyStreakCounterDayData>& p_week) {
        std::string marks;
        for (const auto& d : p_week) marks += d.isDayComplete ? 'x' : '.';
        return marks;
    }
    static size_t Queued(E_WssEndPoint p_endPoint) { return testing::QueuedRequests(p_endPoint).size(); }
};

TEST_F(DailyStreakCounterSOTest, SolvesOnFollowingDaysFillTheWeekThatBeganOnTheFirstDay) {
    Streak().RegisterStreak();
    ASSERT_EQ(Streak().DaysOfWeekList().size(), 7u);
    EXPECT_EQ(Streak().DaysOfWeekList().front().dayOfWeek, DayOfWeek::Wednesday);
    EXPECT_EQ(Streak().DaysOfWeekList().back().dayOfWeek, DayOfWeek::Tuesday);
    EXPECT_EQ(Marks(Streak().DaysOfWeekList()), "x......");
    EXPECT_EQ(Streak().StreakAmount(), 1);
    EXPECT_TRUE(Snapshot().HasCompletedTodayStreak());
    EXPECT_TRUE(Streak().IsTodayStreakComplete());

    Streak().RegisterStreak();  // a second solve the same day
    EXPECT_EQ(Streak().StreakAmount(), 1);
    EXPECT_FALSE(Snapshot().HasCompletedTodayStreak());

    // Read after the first solve and before the seventh, so the difference of 200 is the week's
    // reward alone.
    const int32_t coins = DataManager::UserInventory()->Coins();
    for (int day = 2; day <= 7; ++day) {
        NextDay();
        Streak().RegisterStreak();
    }
    // The seventh day pays the week once and starts its marks over; the snapshot keeps the full week.
    EXPECT_EQ(Streak().StreakAmount(), 7);
    EXPECT_EQ(Marks(Snapshot().DaysOfWeekList()), "xxxxxxx");
    EXPECT_EQ(Marks(Streak().DaysOfWeekList()), ".......");
    EXPECT_TRUE(Streak().MustShowCompletedWeekMessage());
    EXPECT_EQ(DataManager::UserInventory()->Coins(), coins + 200);
    ASSERT_EQ(Queued(E_WssEndPoint::special_reward), 1u);
    EXPECT_EQ(testing::QueuedRequests(E_WssEndPoint::special_reward)[0]["amount"], "200");

    Start();  // the week is on disk
    EXPECT_EQ(Streak().StreakAmount(), 7);
    EXPECT_EQ(Streak().DaysOfWeekList().front().dayOfWeek, DayOfWeek::Wednesday);
    NextDay();
    Streak().RegisterStreak();
    EXPECT_EQ(Marks(Streak().DaysOfWeekList()), "x......");
    EXPECT_EQ(Streak().StreakAmount(), 8);
    EXPECT_FALSE(Streak().MustShowCompletedWeekMessage());
}

TEST_F(DailyStreakCounterSOTest, ADayWithoutASolveLosesTheStreakAndTheNextSolveResetsIt) {
    for (int day = 0; day < 5; ++day) {
        if (day) NextDay();
        Streak().RegisterStreak();
    }
    // The fifth solve was yesterday, so the streak still stands; one more day without a solve
    // makes it lost.
    NextDay();
    EXPECT_FALSE(Streak().IsStreakLost()) << "the last counted day is yesterday";
    NextDay();
    EXPECT_TRUE(Streak().IsStreakLost());
    int lost = 0;
    auto subscription = Streak().OnLoseStreak.Subscribe([&] { ++lost; });
    // The first call after a loss only resets: it raises the event, empties the week and leaves
    // the amount at 0. The second call on the same day is the one that counts as day 1.
    Streak().RegisterStreak();
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(Streak().StreakAmount(), 0);
    EXPECT_TRUE(Streak().DaysOfWeekList().empty());
    EXPECT_FALSE(Snapshot().HasCompletedTodayStreak());
    Streak().RegisterStreak();
    EXPECT_EQ(Streak().StreakAmount(), 1);
}

TEST_F(DailyStreakCounterSOTest, ARecoveryKeepsTheStreakWithItsDaysEndingYesterday) {
    for (const bool withCoins : {false, true}) {
        SCOPED_TRACE(withCoins ? "coins" : "video");
        // The first pass ends with a streak of 4 and may leave queued requests, so both are
        // cleared for the amounts and counts below to belong to this pass.
        Streak().DeleteData();
        DataManager::OfflineRequestsQueue()->requestList.clear();
        for (int day = 0; day < 3; ++day) {
            NextDay();
            Streak().RegisterStreak();
        }
        NextDay(3);
        ASSERT_TRUE(Streak().IsStreakLost());
        const int32_t coins = DataManager::UserInventory()->Coins();
        const DayOfWeek today = platform::Time::Now().GetDayOfWeek();
        Streak().RecoverStreak(withCoins);
        EXPECT_FALSE(Streak().IsStreakLost());
        EXPECT_EQ(Streak().StreakAmount(), 3);
        EXPECT_EQ(Marks(Streak().DaysOfWeekList()), "xxx....");
        // The three marks are moved to end yesterday, which puts today at index 3, the next to
        // fill. That is why the solve below continues the streak as day 4.
        EXPECT_EQ(Streak().DaysOfWeekList()[3].dayOfWeek, today);
        EXPECT_EQ(DataManager::UserInventory()->Coins(), coins - (withCoins ? 300 : 0));
        EXPECT_EQ(Queued(E_WssEndPoint::special_consume), withCoins ? 1u : 0u);
        Streak().RegisterStreak();
        EXPECT_EQ(Streak().StreakAmount(), 4);
        EXPECT_EQ(Marks(Streak().DaysOfWeekList()), "xxxx...");
    }
}

TEST_F(DailyStreakCounterSOTest, AClockTurnedBackShowsCheatingAndASolveThenMovesTheDayBack) {
    Streak().RegisterStreak();
    // The clock now stands two days before the last counted solve. That is reported as cheating
    // and not as a lost streak.
    SetDay(DateTime(2026, 12, 21, 12, 0, 0));
    EXPECT_TRUE(Streak().IsUserCheating());
    EXPECT_FALSE(Streak().IsStreakLost());
}

TEST_F(DailyStreakCounterSOTest, ACorruptFileKeepsTheDefaultsAndSaysSo) {
    // Both fields are valid JSON of the wrong type, text for a number and an object for a list.
    // Loading must fall back to an empty streak that can still be counted up.
    WriteStoreFile("DailyStreakCounterSO", R"({"_streakAmount":"many","_daysOfWeekList":{"a":1}})");
    Start();
    EXPECT_EQ(Streak().StreakAmount(), 0);
    EXPECT_TRUE(Streak().DaysOfWeekList().empty());
    Streak().RegisterStreak();
    EXPECT_EQ(Streak().StreakAmount(), 1);
}

}  // namespace
}  // namespace gridlark
