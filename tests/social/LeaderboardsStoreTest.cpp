// The leaderboard store of the game as it ships, offline: the month total that starts again in each new
// UTC month (the year counts too), a reply's total that the next win of the same month adds to, the own
// rows that a won game creates and moves past players of less experience, and replies that are not
// what they should be.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/DataManager.h"
#include "foundation/GameLocalDatabase.h"
#include "platform/core/DateTime.h"
#include "services/UserDataSO.h"
#include "services/UserInventorySO.h"
#include "services/UserProfileSO.h"
#include "social/LeaderboardsDataSO.h"
#include "support/LogCapture.h"
#include "tests/board/GameScreenFixture.h"

namespace gridlark {
namespace {

using platform::DateTime;
using platform::Json;

class LeaderboardsStoreTest : public testing::GameScreenFixture {
  protected:
    // Starts the app here, so every test body finds a running game and its store.
    LeaderboardsStoreTest() { StartApp(); }
    // Asked for anew on each call, so that a test can go on using it after RestartApp.
    static LeaderboardsDataSO& Store() { return *DataManager::Leaderboards(); }
    void SetUtc(int p_year, int p_month, int p_day, int p_hour = 12) {
        app().clock().SetUtcNow(
            DateTime(p_year, p_month, p_day, p_hour, 0, 0, 0, platform::DateTimeKind::Utc));
    }
    // One row under the reply's field names. The own row is marked by the integer 1 in is_self,
    // not by a boolean.
    static Json Row(int p_id, const std::string& p_name, int p_experience, int p_position, int p_self = 0) {
        return {{"user_id", p_id},        {"username", p_name}, {"avatar", 1},
                {"avatar_background", 1}, {"avatar_url", ""},   {"experience", p_experience},
                {"position", p_position}, {"is_self", p_self}};
    }
    // Puts order and position into one comparison, as in "Al@1", so a row that moved without being
    // renumbered shows up.
    static std::vector<std::string> Names(const std::vector<RankingUser>& p_list) {
        std::vector<std::string> names;
        for (const RankingUser& row : p_list)
            names.push_back(row.username + "@" + std::to_string(row.position));
        return names;
    }

    // A member is built before the constructor's body runs, so this also holds the lines that
    // StartApp writes.
    testing::LogCapture log;
};

TEST_F(LeaderboardsStoreTest, TheMonthTotalStartsAgainInEachNewUtcMonthAndAddsUpWithinOne) {
    struct Case {
        const char* name;
        int stampYear, stampMonth;
        int nowYear, nowMonth, nowDay;
        int expected;  // after 100 stored and a win of 40
        bool restamped;
    };
    // The third case has the same month number in another year, which a comparison of months alone
    // would take for the same month. Year 1, month 1 stands for a total that was never stamped.
    const Case cases[] = {
        {"same month", 2026, 2, 2026, 2, 28, 140, false},
        {"the next month", 2026, 2, 2026, 3, 1, 40, true},
        {"the same month a year later", 2025, 1, 2026, 1, 15, 40, true},
        {"never stamped", 1, 1, 2026, 5, 2, 40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store().UpdateLeaderboardsFromServer({{"month_experience", 100}});
        // Has to follow the reply, because a reply stamps its total with the current time and
        // would overwrite this date.
        Store().SetMonthExperienceSavedDate(
            DateTime(c.stampYear, c.stampMonth, 10, 0, 0, 0, 0, platform::DateTimeKind::Utc));
        SetUtc(c.nowYear, c.nowMonth, c.nowDay);
        Store().ModifyEarnedExperience(40);
        EXPECT_EQ(Store().MonthExperience(), c.expected);
        const DateTime stamp = Store().MonthExperienceSavedDate();
        EXPECT_EQ(stamp.Year(), c.nowYear);
        EXPECT_EQ(stamp.Month(), c.nowMonth);
        // The stamp was put on day 10 and no case plays on a 10th, so the days match only if the
        // win wrote a new stamp. In the same month the old stamp must stay.
        EXPECT_EQ(stamp.Day() == c.nowDay, c.restamped);
        // Reads the store's saved text rather than its memory: a win must not wait for a later
        // save.
        EXPECT_EQ(Json::parse(DataManager::GetTextFromLoad(Store()))["_monthExperience"], c.expected)
            << "saved at once";
    }
}

TEST_F(LeaderboardsStoreTest, AReplysMonthTotalIsStampedSoTheNextWinOfTheMonthAddsToIt) {
    // The last hour of January. The reply sets and stamps 300, so the win makes 325; one hour
    // later it is February in UTC and the next win starts from 0.
    SetUtc(2026, 1, 31, 23);
    Store().UpdateLeaderboardsFromServer({{"month_experience", 300}});
    Store().ModifyEarnedExperience(25);
    EXPECT_EQ(Store().MonthExperience(), 325);
    SetUtc(2026, 2, 1, 0);
    Store().ModifyEarnedExperience(25);
    EXPECT_EQ(Store().MonthExperience(), 25) << "February starts again";
}

TEST_F(LeaderboardsStoreTest, AWonGameGivesEveryRankingOneOwnRowAndLaterWinsMoveItUp) {
    SetUtc(2026, 4, 10);
    StartNewGame();
    // Plays a real game to its end, so the path from the win to the store is tested and not only
    // the store's own method.
    SolveByTaps();
    const int32_t earned = Store().MonthExperience();
    ASSERT_GT(earned, 0) << "the win reached the store";
    for (auto* list :
         {&Store().monthWorld, &Store().monthCountry, &Store().allTimeWorld, &Store().allTimeCountry}) {
        // Stops the test on a wrong size, since front() on an empty list is undefined.
        ASSERT_EQ(list->size(), 1u);
        EXPECT_TRUE(list->front().isSelf);
        EXPECT_EQ(list->front().position, 1);
        EXPECT_EQ(list->front().username, DataManager::UserProfile()->username);
    }
    // The month rows carry this month's total, the all-time rows the inventory's whole experience.
    EXPECT_EQ(Store().monthWorld.front().experience, earned);
    EXPECT_EQ(Store().allTimeWorld.front().experience, DataManager::UserInventory()->Experience());

    // A stored ranking with the player third; offline wins pass Bo, then Al, renumbering everyone.
    const int32_t me = DataManager::UserData()->userId;
    // The clock still stands in April, so this total counts for the current month and the wins
    // below add to it.
    Store().UpdateLeaderboardsFromServer(
        {{"month_experience", 10},
         {"month_world",
          {Row(7, "Al", 60, 1), Row(8, "Bo", 30, 2), Row(me, "old name", 10, 3, 1), Row(9, "Cy", 5, 4)}}});
    // 10 + 25 = 35 passes Bo's 30 but not Al's 60. The own row also takes the profile's current
    // name in place of "old name".
    Store().ModifyEarnedExperience(25);
    EXPECT_EQ(
        Names(Store().monthWorld),
        (std::vector<std::string>{"Al@1", DataManager::UserProfile()->username + "@2", "Bo@3", "Cy@4"}));
    // 35 + 30 = 65 passes Al's 60.
    Store().ModifyEarnedExperience(30);
    EXPECT_EQ(Store().monthWorld.front().userId, me);
    EXPECT_EQ(Store().monthWorld.front().experience, 65);
    EXPECT_EQ(Store().monthCountry.size(), 1u) << "an empty list gets its own row";
}

// A month total of 0 means the server has no own row to send, so the store adds one at the end:
// after 100 rows it stands at 101, and in an empty list at 1.
TEST_F(LeaderboardsStoreTest, WithoutAMonthTotalThePlayerIsAddedBelowEachMonthList) {
    for (const int rows : {100, 37, 0}) {
        SCOPED_TRACE(rows);
        // Starts as an array so that zero rows are sent as an empty list and not as null.
        Json world = Json::array();
        for (int i = 0; i < rows; ++i)
            world.push_back(Row(1000 + i, "P" + std::to_string(i), 500 - i, i + 1));
        Store().UpdateLeaderboardsFromServer({{"month_experience", 0}, {"month_world", world}});
        ASSERT_EQ(Store().monthWorld.size(), static_cast<size_t>(rows + 1));
        EXPECT_TRUE(Store().monthWorld.back().isSelf);
        EXPECT_EQ(Store().monthWorld.back().position, rows + 1);
        EXPECT_EQ(Store().monthCountry.size(), 1u);
        EXPECT_EQ(Store().monthCountry.back().position, 1);
    }
    // The total is now 5 and the list still has no own row, yet none is added.
    Store().UpdateLeaderboardsFromServer(
        {{"month_experience", 5}, {"month_world", Json::array({Row(1, "A", 9, 1)})}});
    EXPECT_EQ(Store().monthWorld.size(), 1u) << "with a total only the server's own row counts";
}

TEST_F(LeaderboardsStoreTest, HostileRepliesAreReadSafelyAndKeptAsReadAcrossARestart) {
    const int32_t avatars = DataManager::GameLocalDatabase()->AvatarsMaxAmount();
    Json hostile = Row(5, "</noparse><b>Eve", 20, 1);
    // Ids outside the art tables are wrapped when the reply is read, so the stored row can already
    // be used for a lookup.
    hostile["avatar"] = -7;
    hostile["avatar_background"] = 2147483647;
    hostile["is_self"] = 2;
    // Every field here has a wrong type or holds bad entries. "lots" reads as no total, which is
    // why an own row is added. Of the four entries the number and the string are dropped, while
    // the empty object is kept as a row.
    Store().UpdateLeaderboardsFromServer(
        {{"country", 12},
         {"month_experience", "lots"},
         {"month_world", Json::array({hostile, 3, "row", Json::object()})},
         {"month_country", "not a list"},
         {"alltime_world", Json::array({{{"user_id", "x"}, {"experience", 1.5}}})}});
    ASSERT_EQ(Store().monthWorld.size(), 3u) << "two rows and the own row (no month total)";
    // Refers into the store's own list, so it is used only before the next reply.
    const RankingUser& eve = Store().monthWorld[0];
    EXPECT_EQ(eve.username, "</noparse><b>Eve");
    EXPECT_EQ(eve.avatar, GameLocalDatabase::Wrap(-7, avatars));
    EXPECT_GE(eve.avatarBackground, 0);
    EXPECT_FALSE(eve.isSelf) << "only the integer 1 marks the own row";
    EXPECT_EQ(Store().monthWorld[1].userId, 0) << "an empty object is a row of zeros";
    EXPECT_EQ(Store().allTimeWorld.size(), 1u);
    // Neither a text id nor a fractional experience is converted: the row stays, and its
    // experience is 0, not 1.
    EXPECT_EQ(Store().allTimeWorld[0].experience, 0);
    EXPECT_TRUE(log.Contains("[Leaderboards]"));
    Store().UpdateLeaderboardsFromServer(Json::array());
    EXPECT_EQ(Store().monthWorld.size(), 3u) << "a reply that is no object keeps the stored rankings";

    // Changed before the restart to show that the choice is saved along with the rankings.
    Store().ChangeLeaderboardTimeType(E_LeaderboardTimeType::allTime);
    RestartApp();
    ASSERT_EQ(Store().monthWorld.size(), 3u);
    EXPECT_EQ(Store().monthWorld[0].username, "</noparse><b>Eve");
    EXPECT_EQ(Store().LeaderboardTimeType(), E_LeaderboardTimeType::allTime);
    // Clears the rankings but not the chosen time type.
    Store().DeleteData();
    EXPECT_TRUE(Store().monthWorld.empty());
    EXPECT_EQ(Store().LeaderboardTimeType(), E_LeaderboardTimeType::allTime) << "the screen's choice stays";
}

}  // namespace
}  // namespace gridlark
