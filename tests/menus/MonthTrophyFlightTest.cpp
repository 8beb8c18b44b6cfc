// A month of the daily challenge completed by its last day's solve: the month-completed screen's thanks
// take the player to the profile's trophies, where the month's trophy flies into its slot; the calendar's
// trophy button opens the trophies on the calendar's year.
#include <gtest/gtest.h>

#include <string>

#include "events/DailyChallengeSO.h"
#include "events/DailyChallengeScreenController.h"
#include "events/MonthChallengeCompletedScreenController.h"
#include "menus/ProfileScreenController.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "tests/menus/MainUIFixture.h"

namespace gridlark {
namespace {

using platform::DateTime;
using platform::Json;
using N = E_ScreenName;

// Puts the clock on 30 November 2026 with days 1 to 29 already restored as solved, so one played
// board completes the month. The first test plays that board and follows the trophy from the
// completed screen into its slot, then starts a second flight and interrupts it. The second
// reaches the same trophies view from the calendar, where no flight may start. The helpers read
// the award view's slots, dates and trophy object directly, so timing is checked by advancing the
// app and looking at slot alpha.
class MonthTrophyFlightTest : public testing::MainUIFixture {
  protected:
    void SetUp() override {
        // Set before the app starts, so that no interstitial is ready to come between the result
        // screen and the month-completed screen.
        platform::AdsService::Shared().outcomes.interstitialReady = false;
        // With no local offset the local date equals the UTC date, so today is the 30th whatever
        // zone the machine is in.
        app().clock().SetLocalOffset({});
        app().clock().SetUtcNow(DateTime(2026, 11, 30, 10, 0, 0));
        StartApp();
        WinGameNumber(1);
        // Every day of November but the last one is solved already.
        Json days = Json::array();
        // Stops at the 29th. Days are written without a leading zero, from 2026-11-1 to
        // 2026-11-29.
        for (int day = 1; day < 30; ++day) days.push_back("2026-11-" + std::to_string(day));
        DataManager::DailyChallenge()->RecoverDailyChallengesData({{"daily_challenges", days}});
    }
    DailyChallengeScreenController* Calendar() {
        return ScreensManager::Instance->GetScreen<DailyChallengeScreenController>(N::DailyChallenge);
    }
    ProfileScreenController* Profile() {
        return ScreensManager::Instance->GetScreen<ProfileScreenController>(N::Profile);
    }
    AwardTabManager* Awards() { return Profile()->_awardTabManager; }
    // The trophy slot of a month of the year shown; -1 when none shows it.
    int SlotOf(int p_month) {
        // The date at index i belongs to slot i, and only the shown slots are searched, so dates
        // cached beyond them can't match.
        for (int i = 0; i < Awards()->ShownSlots(); ++i)
            if (Awards()->_cachedDates[static_cast<size_t>(i)].Month() == p_month) return i;
        return -1;
    }
    // Takes an index that SlotOf found: its -1 would turn into a huge index in the cast.
    float SlotAlpha(int p_slot) { return Awards()->slotImages[static_cast<size_t>(p_slot)]->color().a; }
    bool Flying() { return Awards()->completedMonthTrophyObject->activeInHierarchy(); }
    void SolveTheLastDay() {
        // The ASSERT macros need a void function, and a failure returns from this helper alone,
        // not from the test that called it.
        ASSERT_TRUE(app().Click(ItemObject(E_MainMenu::DailyChallenge)));
        app().RunFrames(3);
        ASSERT_EQ(DataManager::DailyChallenge()->SelectedDate(), DateTime(2026, 11, 30));
        Calendar()->PlayButton();
        app().RunFrames(3);
        FillBoard();
        auto* result = ScreensManager::Instance->GetScreen<GameResultScreenController>(N::GameResult);
        ASSERT_TRUE(RunUntil([result] { return result->IsScreenOpen(); }, 10));
        // The condition also does work: it is polled until the daily streak step is passed, and
        // only then is the result animation asked whether it has finished.
        ASSERT_TRUE(RunUntil(
            [result] { return testing::ContinuePastDailyStreak(result) && result->HasFinishedAnimFlow(); },
            20));
        result->ContinueChallengeButton();
    }
};

TEST_F(MonthTrophyFlightTest, TheThanksOfACompletedMonthFlyItsTrophyIntoTheProfilesTrophies) {
    SolveTheLastDay();
    auto* completed = ScreensManager::Instance->GetScreen<MonthChallengeCompletedScreenController>(
        N::MonthChallengeCompleted);
    ASSERT_TRUE(RunUntil([completed] { return completed->IsScreenOpen(); }, 5));
    EXPECT_NE(completed->screenMessageLabel->text().find("November"), std::string::npos);
    EXPECT_EQ(DataManager::UserProgress()->TrophiesEarned(), 1);
    app().Advance(1.5);

    completed->ThankYouButton();
    // No frame runs between the tap and these checks, so the screens must change within the call
    // itself.
    EXPECT_FALSE(completed->IsScreenOpen());
    EXPECT_FALSE(Calendar()->IsScreenOpen()) << "the calendar under it closes too";
    ASSERT_TRUE(Profile()->IsScreenOpen());
    EXPECT_EQ(Profile()->CurrentTab(), E_ProfileTab::Awards);
    EXPECT_EQ(Awards()->SelectedAwardTab(), E_AwardTabType::DailyChallenge);
    app().RunFrames(2);
    EXPECT_EQ(Awards()->ShownYear(), 2026);
    const int november = SlotOf(11);
    // Also guards the alpha reads below, which can't take the -1 of a month that isn't shown.
    ASSERT_EQ(november, 0) << "the current month comes first";
    EXPECT_TRUE(Flying()) << "the trophy waits over the slots";
    EXPECT_FLOAT_EQ(SlotAlpha(november), 0.2f) << "the slot waits for its trophy";

    // Flight times add up from here: at 0.5 the slot is still faint at 0.2, at 0.9 it is full at
    // 1.0, and at 2.1 the flying object is gone.
    app().Advance(0.2 + 0.3);
    EXPECT_TRUE(Flying());
    EXPECT_FLOAT_EQ(SlotAlpha(november), 0.2f) << "still on its way";
    app().Advance(0.4);
    EXPECT_FLOAT_EQ(SlotAlpha(november), 1.0f) << "landed";
    app().Advance(1.2);
    EXPECT_FALSE(Flying()) << "the spark's punch ends the flight";
    EXPECT_FLOAT_EQ(SlotAlpha(SlotOf(10)), 0.2f) << "October was not completed";

    // A year button during a flight stops it; the view stays whole.
    Awards()->PlayMonthCompletedAnimation();
    app().RunFrames(2);
    ASSERT_TRUE(Flying());
    // The tap lands in the middle of the flight, and the object must be hidden at once, with no
    // frame run in between.
    Awards()->ButtonLeftControl();
    EXPECT_FALSE(Flying());
    EXPECT_EQ(Awards()->ShownYear(), 2025);
    // Runs past the moment the trophy would have landed, so a step left over from the stopped
    // flight would show up here.
    app().Advance(2);
    EXPECT_FALSE(Flying());
    EXPECT_EQ(Awards()->ShownSlots(), 12);
}

TEST_F(MonthTrophyFlightTest, TheCalendarsTrophyButtonOpensTheTrophiesOfItsYear) {
    DataManager::UserProgress()->AddNewTrophy();
    ASSERT_TRUE(app().Click(ItemObject(E_MainMenu::DailyChallenge)));
    app().RunFrames(3);
    ASSERT_TRUE(Calendar()->awardsButtonObject->activeSelf());
    while (Calendar()->CurrentDate().Year() == 2026) Calendar()->DecreaseMonthButton();
    // The loop above stops at the first month outside 2026: eleven steps back from November 2026
    // give December 2025.
    Calendar()->MonthAwardButton();
    app().RunFrames(2);
    ASSERT_TRUE(Profile()->IsScreenOpen());
    EXPECT_EQ(Awards()->ShownYear(), 2025) << "the calendar's year";
    EXPECT_EQ(Awards()->ShownSlots(), 12);
    EXPECT_FALSE(Flying());
}

}  // namespace
}  // namespace gridlark
