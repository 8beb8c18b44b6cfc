/*
 * Checks how the player's data judges elapsed time and cleans typed text. The fixture's clock is
 * moved by hand, so the limits of 48 hours and one day are tested to the minute without waiting.
 * Results are read from the live objects and, for the first start and the damaged date, through
 * the stored JSON as well. The emoji cases need neither clock nor registry and run without the
 * fixture.
 */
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
    // The session start is stored in UTC, while the gift clock below uses the clock's Now();
    // mixing them up would shift one by the time zone's offset.
    EXPECT_EQ(StoreJson("UserDataSO")["_sessionStartDate"], DateTimeUtils::DateToString(clock().UtcNow()));
    EXPECT_EQ(StoreJson("DailyRewardSO")["_lastDailyRewardReceivedDate"],
              DateTimeUtils::DateToString(clock().Now()));
}

TEST_F(UserDataSOTest, TheFlagNeedsFortyEightWholeHoursBetweenStarts) {
    struct Case {
        TimeSpan away;
        bool passed;
    };
    // 47 * 60 + 59 is 2819 minutes, one short of the 2880 in 48 hours, so the flag stays off;
    // exactly 48 hours already sets it.
    for (const Case c :
         {Case{TimeSpan::FromMinutes(47 * 60 + 59), false}, Case{TimeSpan::FromHours(48), true}}) {
        // Starts a session at the current time, so the second case measures from here and not from
        // the first case's start.
        user().IncreaseGameSession();
        const platform::DateTime giftClock = DataManager::DailyReward()->LastDailyRewardReceivedDate();
        clock().AdvanceWall(c.away);
        // A resume works out the flag but must leave the start date alone: if it moved the date,
        // the start that follows would measure no time away and the 48-hour case would fail.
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
    // 23 * 60 + 59 is 1439 minutes; the one added below makes exactly 24 hours, which already
    // counts as due.
    clock().AdvanceWall(TimeSpan::FromMinutes(23 * 60 + 59));
    EXPECT_FALSE(user().CanUpdateLanguageFile());
    clock().AdvanceWall(TimeSpan::FromMinutes(1));
    EXPECT_TRUE(user().CanUpdateLanguageFile());
}

TEST_F(UserDataSOTest, AStoredDateThatIsNoDateCountsAsLongAgo) {
    testing::LogCapture log;
    // Written straight into the store before LoadData, since the game's own saving would not
    // produce such a date.
    testing::WriteText(StoreFolder() / "UserDataSO.zqgl.dev",
                       R"({"_sessionStartDate":"soon","_currentSession":3})");
    user().LoadData();
    user().UpdateBetweenSessionsTimer();
    EXPECT_TRUE(user().HasPassed48hFromLastSession());
    EXPECT_TRUE(log.Contains("UserDataSO._sessionStartDate"));
}

// What the name, club and chat fields keep of what the player types: leading blanks and every emoji
// sequence go, as one whole; letters of every script, digits and punctuation stay.
TEST(UserDataSOEmojiPattern, LeadingBlanksAndWholeEmojiSequencesAreErased) {
    // Blanks go only at the start of what was typed: the one after the erased heart stays, as does
    // the one after "Lee". A digit goes only as part of a keycap sequence, so "12 #3*" survives. A
    // broken UTF-8 byte becomes U+FFFD and the text after it is kept.
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"  \t Sam", "Sam"},
        {"Sam Lee ", "Sam Lee "},
        {"Ana\U0001F600", "Ana"},
        {"\u2764\uFE0F love", " love"},
        {"ok\U0001F44D\U0001F3FD", "ok"},
        {"fam\U0001F468\u200D\U0001F469\u200D\U0001F467!", "fam!"},
        {"go \U0001F1E9\U0001F1EA flag", "go  flag"},
        {"key 1\uFE0F\u20E3 cap", "key  cap"},
        {"\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007Fx", "x"},
        {"12 #3*", "12 #3*"},
        {"\u092A\u094D\u0930\u0947\u092E \u5C0F\u660E \u00C9lodie",
         "\u092A\u094D\u0930\u0947\u092E \u5C0F\u660E \u00C9lodie"},
        {"", ""},
        {"bad \xC3(utf8", "bad \uFFFD(utf8"},
    };
    for (const auto& c : cases) EXPECT_EQ(UserDataSO::EraseEmojiMatches(c.typed), c.kept) << c.typed;
}

}  // namespace
}  // namespace gridlark
