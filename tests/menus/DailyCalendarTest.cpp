// The daily challenge as a player with one win meets it: the daily item opens the calendar on today,
// Play starts today's challenge, and the solve comes back to the calendar with its star.
#include <gtest/gtest.h>

#include <string>

#include "engine/SudokuGameSO.h"
#include "events/CalendarDayController.h"
#include "events/DailyChallengeLevelsSO.h"
#include "events/DailyChallengeSO.h"
#include "events/DailyChallengeScreenController.h"
#include "events/DailyStreakCounterRecoverScreen.h"
#include "events/DailyStreakCounterSO.h"
#include "foundation/ABTestSO.h"
#include "platform/core/Tweens.h"
#include "platform/render/TextEngine.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "services/E_WssEndPoint.h"
#include "support/LogCapture.h"
#include "support/QueuedRequests.h"
#include "tests/menus/MainUIFixture.h"

namespace gridlark {
namespace {

using platform::DateTime;

class DailyCalendarTest : public testing::MainUIFixture {
  protected:
    DailyChallengeScreenController* Calendar() {
        return ScreensManager::Instance->GetScreen<DailyChallengeScreenController>(
            E_ScreenName::DailyChallenge);
    }
    // Looks through the month on show, so the same number means another date after a step to a
    // neighbouring month. Cells outside the month carry no date and are passed over before their
    // day is read. Gives nullptr when the month has no such day.
    CalendarDayController* Cell(int p_day) {
        for (CalendarDayController* cell : Calendar()->calendarDaysList)
            if (cell->HasDate() && cell->Day() == p_day) return cell;
        return nullptr;
    }
    static std::string Path(const std::string& p_child) {
        return "MasterCanvas/SafeArea/Screens/DailyChallenge/Content/Column/" + p_child;
    }
    DailyStreakCounterRecoverScreen* OpenTheRecoveryWithoutVideo();
};

TEST_F(DailyCalendarTest, TheDailyItemOpensTodayAndASolveComesBackWithItsStarAndItsReport) {
    // With no interstitial ready, no ad comes between the screens the test walks through.
    platform::AdsService::Shared().outcomes.interstitialReady = false;
    // The offset is cleared so that the local day is the UTC day, and the clock is set before the
    // start, so that the app already starts on 16 December.
    app().clock().SetLocalOffset({});
    app().clock().SetUtcNow(DateTime(2026, 12, 16, 10, 0, 0));  // a Wednesday
    StartApp();
    WinGameNumber(1);
    ASSERT_TRUE(app().Click(ItemObject(E_MainMenu::DailyChallenge)));
    app().RunFrames(3);
    ASSERT_TRUE(Calendar()->IsScreenOpen());
    EXPECT_EQ(Calendar()->CurrentDate(), DateTime(2026, 12, 16));
    EXPECT_EQ(DataManager::DailyChallenge()->SelectedDate(), DateTime(2026, 12, 16))
        << "today, not yet played";
    // Weeks begin on Monday, so cell 0 is the Monday before the month and the 1st sits at index 1.
    EXPECT_EQ(Calendar()->calendarDaysList[1]->Day(), 1) << "December 2026 begins on a Tuesday";
    EXPECT_TRUE(Cell(17)->IsBlocked()) << "tomorrow cannot be played";
    EXPECT_FALSE(Cell(16)->IsBlocked());
    EXPECT_FALSE(Calendar()->increaseMonthButton->interactable()) << "no month after the current one";

    // A month back and forth: the earlier month has no blocked day.
    ASSERT_TRUE(app().Click(Find(Path("DecreaseMonth"))));
    EXPECT_EQ(Calendar()->CurrentDate().Month(), 11);
    EXPECT_FALSE(Cell(30)->IsBlocked());
    ASSERT_TRUE(app().Click(Find(Path("IncreaseMonth"))));
    // Stepping back into the current month selects today again, so Play below starts the 16th.
    EXPECT_EQ(DataManager::DailyChallenge()->SelectedDate(), DateTime(2026, 12, 16));

    ASSERT_TRUE(app().Click(Find(Path("Play"))));
    app().RunFrames(3);
    ASSERT_TRUE(ScreensManager::Instance->IsPlayerAtScreen(E_ScreenName::Game));
    EXPECT_EQ(game()->SudokuType(), E_SudokuType::daily_challenges);
    const DailyChallengeData& day = DataManager::DailyChallenge()->GetSelectedChallengeData();
    // The level is looked up by date on its own here and then compared with the one the calendar
    // put into the day's data.
    const auto level = DataManager::DailyChallengeLevels()->GetDailyChallengeSudoku(DateTime(2026, 12, 16));
    EXPECT_EQ(day.baseLevelData.levelIndex, level->levelIndex) << "the date's level from the fixed list";

    FillBoard();
    ASSERT_TRUE(game()->IsBoardSolved());
    auto* result = ScreensManager::Instance->GetScreen<GameResultScreenController>(E_ScreenName::GameResult);
    // The condition acts as well as asks: each time it runs it tries to get past the daily
    // streak's screen, and only once that has succeeded does it ask whether the result's
    // animations are over.
    ASSERT_TRUE(RunUntil(
        [result] { return testing::ContinuePastDailyStreak(result) && result->HasFinishedAnimFlow(); }, 20));
    const auto reports = testing::QueuedRequests(E_WssEndPoint::level_complete);
    ASSERT_FALSE(reports.empty());
    // The empty fallback makes a missing date fail as a plain comparison. For the streak it is
    // enough that the report carries the field.
    EXPECT_EQ(reports.back().value("date", ""), "2026-12-16");
    EXPECT_TRUE(reports.back().contains("day_streak"));

    result->ContinueChallengeButton();
    // Four frames are enough to open the calendar but not to finish the star's flight. The flying
    // star and the cell's own star are separate objects that take turns: the first is hidden once
    // the second shows, after the three seconds below.
    app().RunFrames(4);
    ASSERT_TRUE(Calendar()->IsScreenOpen());
    EXPECT_TRUE(Calendar()->completedStartObject->activeSelf()) << "the star flies in";
    EXPECT_FALSE(Cell(16)->completedStarObject->activeSelf()) << "the cell's star waits for it";
    app().Advance(3);
    EXPECT_TRUE(Cell(16)->completedStarObject->activeSelf());
    EXPECT_FALSE(Calendar()->completedStartObject->activeSelf());
    EXPECT_TRUE(Cell(16)->IsCompleted());
}

TEST_F(DailyCalendarTest, AStartedDayOffersContinueOrRestartAndAnUnstartedDayPlaysAtOnce) {
    platform::AdsService::Shared().outcomes.interstitialReady = false;
    app().clock().SetLocalOffset({});
    app().clock().SetUtcNow(DateTime(2026, 12, 16, 10, 0, 0));
    StartApp();
    WinGameNumber(1);
    DailyChallengeSO& calendar = *DataManager::DailyChallenge();
    // The order matters: the challenge is created for the selected day, and the data fetched next
    // is that day's. A game time of 40 makes the day count as started, so that Play offers the
    // menu and doesn't open the game.
    calendar.SetSelectedDay(DateTime(2026, 12, 16));
    calendar.CreateNewChallenge();
    calendar.GetSelectedChallengeData().gameTime = 40;
    ASSERT_TRUE(app().Click(ItemObject(E_MainMenu::DailyChallenge)));
    app().RunFrames(3);
    ASSERT_TRUE(app().Click(Cell(16)->gameObject()));
    ASSERT_TRUE(app().Click(Find(Path("Play"))));
    EXPECT_TRUE(Calendar()->IsPlayMenuOpen());
    EXPECT_FALSE(ScreensManager::Instance->IsPlayerAtScreen(E_ScreenName::Game));
    // The 15th is picked just to change the selection. The 16th keeps its started game, so
    // selecting it again and pressing Play brings the menu back.
    ASSERT_TRUE(app().Click(Cell(15)->gameObject()));
    EXPECT_FALSE(Calendar()->IsPlayMenuOpen()) << "a new selection closes the menu";
    ASSERT_TRUE(app().Click(Cell(16)->gameObject()));
    ASSERT_TRUE(app().Click(Find(Path("Play"))));
    ASSERT_TRUE(app().Click(Find(Path("PlayMenu/Restart"))));
    app().RunFrames(3);
    ASSERT_TRUE(ScreensManager::Instance->IsPlayerAtScreen(E_ScreenName::Game));
    // Continuing would have kept the 40 set above, so zero shows that the restart replaced the
    // started game.
    EXPECT_EQ(game()->GameTime(), 0) << "the restart starts the day afresh";
}

// A streak of one, lost two days ago, and the next start with no video ready: the recovery dialog
// waits for a video.
DailyStreakCounterRecoverScreen* DailyCalendarTest::OpenTheRecoveryWithoutVideo() {
    // Interstitials are off to keep ads out of the way. Rewarded videos are off so that the dialog
    // opens with nothing to offer yet.
    platform::AdsService::Shared().outcomes.interstitialReady = false;
    platform::AdsService::Shared().outcomes.rewardedReady = false;
    app().clock().SetLocalOffset({});
    app().clock().SetUtcNow(DateTime(2026, 12, 16, 10, 0, 0));
    StartApp();
    // Forced before the second start, since that is the start which has to decide whether to offer
    // the recovery.
    DataManager::ABTest()->ForceAB(
        78, "B");  // the daily streak's video recovery, as the developer tools force it
    WinGameNumber(1);
    EXPECT_EQ(DataManager::DailyStreakCounter()->StreakAmount(), 1);
    // The win falls on the 16th and the next start on the 18th. The 17th passed without a solve,
    // which breaks the streak of one.
    app().clock().JumpDays(2);
    // In place before the next start, so that a complaint about the dialog's text styles is
    // caught.
    testing::LogCapture log;
    StartApp();  // the next start
    auto* dialog = ScreensManager::Instance->GetScreen<DailyStreakCounterRecoverScreen>(
        E_ScreenName::DailyStreakCounterRecover);
    EXPECT_TRUE(dialog->IsScreenOpen());
    // The streak at stake stands out in the message, in a style the text engine knows.
    app().RunFrames(1);
    // The layout splits the message into runs by style, so the test looks for one run that is bold
    // and also holds the streak's "1". A bold word elsewhere or a plain "1" isn't enough.
    bool boldStreak = false;
    for (const platform::TextGlyphRun& run : dialog->_dangerMessageText->LayoutNow()->runs)
        boldStreak = boldStreak || (run.bold && run.text.find('1') != std::string::npos);
    EXPECT_TRUE(boldStreak) << dialog->_dangerMessageText->text();
    EXPECT_FALSE(log.Contains("unknown style name")) << log.Joined();
    EXPECT_TRUE(dialog->_buttonAdRecoverObject->activeSelf());
    EXPECT_FALSE(dialog->_buttonAdRecover->interactable()) << "no video yet: the loader waits";
    return dialog;
}

TEST_F(DailyCalendarTest, TwoDaysAfterTheLastSolveTheDashboardOffersTheStreaksRecovery) {
    DailyStreakCounterRecoverScreen* dialog = OpenTheRecoveryWithoutVideo();
    // Fatal assertions need a function that returns void, so the helper, which returns the dialog,
    // uses EXPECT. This line stops the test if the helper already failed.
    ASSERT_FALSE(HasFailure());
    // Just past the five seconds after which the dialog stops waiting for a video.
    app().Advance(5.2);
    EXPECT_FALSE(dialog->_buttonAdRecoverObject->activeSelf());
    ASSERT_TRUE(dialog->_buttonAdFreeRecoverObject->activeSelf()) << "no video in 5 seconds: a free keep";
    ASSERT_TRUE(app().Click(dialog->_buttonAdFreeRecoverObject));
    app().RunFrames(3);
    EXPECT_FALSE(dialog->IsScreenOpen());
    // The free keep saves the streak at its old length of one, without a video and without a new
    // solve.
    EXPECT_FALSE(DataManager::DailyStreakCounter()->IsStreakLost());
    EXPECT_EQ(DataManager::DailyStreakCounter()->StreakAmount(), 1);
}

TEST_F(DailyCalendarTest, AVideoLoadingWhileTheRecoveryWaitsBringsTheVideoButtonBack) {
    DailyStreakCounterRecoverScreen* dialog = OpenTheRecoveryWithoutVideo();
    ASSERT_FALSE(HasFailure());
    // One second in, well inside the five-second wait.
    app().Advance(1);
    EXPECT_FALSE(dialog->_buttonAdRecover->interactable()) << "still waiting";
    // The flag only decides what the next load finds, so it is set before the request. The request
    // is what brings the video in.
    platform::AdsService::Shared().outcomes.rewardedReady = true;
    DataManager::Ads()->RequestRewardedAd();  // the next load finds a video
    app().RunFrames(2);
    EXPECT_TRUE(dialog->_buttonAdRecoverObject->activeSelf());
    EXPECT_TRUE(dialog->_buttonAdRecover->interactable()) << "the loaded video is offered at once";
    EXPECT_FALSE(dialog->_buttonAdFreeRecoverObject->activeSelf());
    // One second has passed already, so this goes beyond the five seconds at which the free keep
    // would have replaced the video button.
    app().Advance(5);
    EXPECT_TRUE(dialog->_buttonAdRecover->interactable()) << "the wait that ran is over: no free keep";
    EXPECT_FALSE(dialog->_buttonAdFreeRecoverObject->activeSelf());
}

}  // namespace
}  // namespace gridlark
