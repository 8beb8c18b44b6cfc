#include <gtest/gtest.h>

#include "events/DailyRewardSO.h"
#include "foundation/DateTimeUtils.h"
#include "services/UserDataSO.h"
#include "tests/foundation/FoundationFixture.h"

namespace gridlark {
namespace {

using platform::TimeSpan;

class UserDataSOTest : public testing::FoundationFixture {
  protected:
    UserDataSOTest() { StartRegistry(); }
    UserDataSO& user() { return *DataManager::UserData(); }
};

TEST_F(UserDataSOTest, TheFirstStartCountsStartsTheGiftClockAndRaisesTheFlag) {
    user().IncreaseGameSession();
    EXPECT_EQ(user().CurrentSession(), 1);
    EXPECT_TRUE(user().HasPassed48hFromLastSession()) << "no start before the first";
    EXPECT_EQ(DataManager::DailyReward()->LastDailyRewardReceivedDate(), clock().Now());
    EXPECT_EQ(StoreJson("UserDataSO")["_sessionStartDate"], DateTimeUtils::DateToString(clock().UtcNow()));
    EXPECT_EQ(StoreJson("DailyRewardSO")["_lastDailyRewardReceivedDate"],
              DateTimeUtils::DateToString(clock().Now()));
}

TEST_F(UserDataSOTest, TheFlagNeedsFortyEightWholeHoursBetweenStarts) {
    struct Case {
        TimeSpan away;
        bool passed;
    };
    for (const Case c :
         {Case{TimeSpan::FromMinutes(47 * 60 + 59), false}, Case{TimeSpan::FromHours(48), true}}) {
        user().IncreaseGameSession();
        const platform::DateTime giftClock = DataManager::DailyReward()->LastDailyRewardReceivedDate();
        clock().AdvanceWall(c.away);
        user().UpdateBetweenSessionsTimer();
        EXPECT_EQ(user().HasPassed48hFromLastSession(), c.passed) << "a resume";
        user().IncreaseGameSession();
        EXPECT_EQ(user().HasPassed48hFromLastSession(), c.passed) << "a start";
        EXPECT_EQ(DataManager::DailyReward()->LastDailyRewardReceivedDate(), giftClock)
            << "only the very first start sets the gift clock";
    }
}

TEST_F(UserDataSOTest, TheLanguageFileIsDueAfterADay) {
    EXPECT_TRUE(user().CanUpdateLanguageFile()) << "never refreshed";
    user().SetLanguageFileUpdateDate();
    clock().AdvanceWall(TimeSpan::FromMinutes(23 * 60 + 59));
    EXPECT_FALSE(user().CanUpdateLanguageFile());
    clock().AdvanceWall(TimeSpan::FromMinutes(1));
    EXPECT_TRUE(user().CanUpdateLanguageFile());
}

TEST_F(UserDataSOTest, AStoredDateThatIsNoDateCountsAsLongAgo) {
    testing::LogCapture log;
    testing::WriteText(StoreFolder() / "UserDataSO.zqgl.dev",
                       R"({"_sessionStartDate":"soon","_currentSession":3})");
    user().LoadData();
    user().UpdateBetweenSessionsTimer();
    EXPECT_TRUE(user().HasPassed48hFromLastSession());
    EXPECT_TRUE(log.Contains("UserDataSO._sessionStartDate"));
}

}  // namespace
}  // namespace gridlark
