// The weekly daily streak as a player sees it: each day's first win fills the result screen's streak
// group (the number rising, today's flame lit, the bar grown), and the dashboard's streak button opens the
// streak screen with the week's flames.
#include <gtest/gtest.h>

#include "board/DailyStreakCounterDayElement.h"
#include "board/DailyStreakCounterResult.h"
#include "board/DailyStreakCounterScreen.h"
#include "events/DailyStreakCounterSO.h"
#include "foundation/ABTestSO.h"
#include "menus/DailyStreakCounterSidebar.h"
#include "menus/MainUICenterGroupManager.h"
#include "menus/MainUIGroupsManager.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "services/E_WssEndPoint.h"
#include "services/UserInventorySO.h"
#include "support/QueuedRequests.h"
#include "tests/menus/MainUIFixture.h"

namespace gridlark {
namespace {

using platform::DateTime;

// Solves games day by day on a moved clock and reads the streak from three places: the result
// screen's group, the dashboard's button and the streak screen. StartOnWednesday comes first in
// each test, because it fixes the date, the ads and the experiment group before a win is counted.
// Days that are only needed for the count go through the fixture's WinGame, while the day under
// test goes through SolveGame, which stops at the solved board so that the result screen can be
// followed step by step. The ad outcomes are shared by the whole app, so a test that wants a video
// changes them just before the solve.
class DailyStreakScreensTest : public testing::MainUIFixture {
  protected:
    void StartOnWednesday() {
        // Neither kind of video is ready from the start, so no ad comes between the wins and the
        // collect button has no video to offer until a test turns rewardedReady on.
        platform::AdsService::Shared().outcomes.interstitialReady = false;
        platform::AdsService::Shared().outcomes.rewardedReady = false;
        // With a zero offset the local day is the UTC day, so JumpDays(1) from 10:00 lands in the
        // next streak day. The clock is set before StartApp so that the first start already falls
        // on this date.
        app().clock().SetLocalOffset({});
        app().clock().SetUtcNow(DateTime(2026, 12, 16, 10, 0, 0));
        StartApp();
        // Forced after the start and before the first win, so that the result doesn't depend on
        // the group a new player draws.
        DataManager::ABTest()->ForceAB(78, "B");  // a daily streak with video recovery
    }
    DailyStreakCounterSidebar* StreakButton() {
        return MainUIGroupsManager::Instance->_centerGroupManager->_dailyStreakCounter;
    }
    DailyStreakCounterScreen* StreakScreen() {
        return ScreensManager::Instance->GetScreen<DailyStreakCounterScreen>(
            E_ScreenName::DailyStreakCounter);
    }
    GameResultScreenController* Result() {
        return ScreensManager::Instance->GetScreen<GameResultScreenController>(E_ScreenName::GameResult);
    }
    // A game solved through the engine, up to its result screen.
    void SolveGame() {
        StartNewGame();
        app().RunFrames(3);
        ReadIntroduction();
        FillBoard();
        ASSERT_TRUE(game()->IsBoardSolved());
    }
    // The video placeholder watched to its close button.
    void WatchVideo() {
        ASSERT_TRUE(platform::AdsService::Shared().IsShowing());
        app().Advance(1.2);
        ASSERT_TRUE(app().Click(platform::AdsService::Shared().ShowingObject()->Find("Close")));
        // This second lets the video's outcome reach the streak group before the caller looks at
        // its buttons.
        app().Advance(1);
    }
    // A flame is shown by its scale, 1 when lit and 0 when not, so x alone tells the day's state
    // once the animation is over.
    static float FlameScale(DailyStreakCounterDayElement* p_day) {
        return p_day->_flameRectTransform->localScale().x;
    }
};

TEST_F(DailyStreakScreensTest, WinsOnThreeDaysFillTheResultGroupAndTheStreakScreen) {
    StartOnWednesday();
    WinGameNumber(1);
    app().clock().JumpDays(1);
    WinGame();
    app().clock().JumpDays(1);  // Friday, the third day

    SolveGame();
    DailyStreakCounterResult* part = Result()->_dailyStreakCounterResult;
    ASSERT_TRUE(RunUntil([part] { return part->_groupObject->activeSelf(); }, 12)) << "the group shows";
    // Read as soon as the group appears, before the count-up: waiting any longer would find
    // today's number here instead of yesterday's.
    EXPECT_EQ(part->_streakValueText->text(), "2") << "the streak before today";
    EXPECT_FLOAT_EQ(part->_progressBarRectTransform->sizeDelta().x, 180) << "one segment short";
    // The index counts from 0, so the third day of the streak is 2.
    EXPECT_EQ(part->CompletedDayIndex(), 2);
    ASSERT_TRUE(RunUntil([part] { return part->IsWaitingForContinue(); }, 12));
    EXPECT_EQ(part->_streakValueText->text(), "3");
    // The bar grows 180 for each day after the first: a streak of 2 gives 180 and a streak of 3
    // gives 360.
    EXPECT_FLOAT_EQ(part->_progressBarRectTransform->sizeDelta().x, 360);
    EXPECT_FLOAT_EQ(FlameScale(part->_daysList[2]), 1) << "today's flame lit";
    EXPECT_FLOAT_EQ(FlameScale(part->_daysList[3]), 0);
    EXPECT_TRUE(part->_continueGameButtonObject->activeSelf());
    EXPECT_FALSE(part->_collectRewardButtonObject->activeSelf()) << "no gift before the week is full";
    // The result flow holds at the streak group until this tap; only then does the rest of the
    // reveal run to its end.
    ASSERT_TRUE(app().Click(part->_continueGameButtonObject));
    ASSERT_TRUE(RunUntil([this] { return Result()->HasFinishedAnimFlow(); }, 12)) << "the reveal follows";
    EXPECT_FALSE(part->_groupObject->activeSelf());
    app().Advance(1.2);
    ASSERT_TRUE(app().Click(ResultWayHome()));
    app().Advance(0.8);
    ReadIntroduction();

    ASSERT_TRUE(StreakButton()->gameObject()->activeInHierarchy());
    EXPECT_EQ(StreakButton()->_streakValueText->text(), "3");
    EXPECT_TRUE(StreakButton()->_flameColor->activeSelf()) << "today is counted";
    ASSERT_TRUE(app().Click(StreakButton()->gameObject()));
    app().RunFrames(3);
    DailyStreakCounterScreen* screen = StreakScreen();
    ASSERT_TRUE(screen->IsScreenOpen());
    EXPECT_EQ(screen->_streakValueText->text(), "3");
    EXPECT_TRUE(screen->_progressGroup->activeSelf());
    EXPECT_FALSE(screen->_completedWeekGroup->activeSelf());
    // Days 0 to 2 are the three wins and must be lit, days 3 to 6 are still to come. The streak
    // screen must agree with the result group on flames and bar.
    for (int day = 0; day < 7; ++day)
        EXPECT_FLOAT_EQ(FlameScale(screen->_daysList[day]), day < 3 ? 1 : 0) << day;
    EXPECT_FLOAT_EQ(screen->_progressBarRectTransform->sizeDelta().x, 360);
    EXPECT_TRUE(screen->_newGameButtonObject->activeSelf());
    EXPECT_FALSE(screen->_continueGameButtonObject->activeSelf());
    ScreensManager::Instance->CloseCurrentScreen();

    // The next day before a win the flame is grey; a clock turned back shows "X" and no play button.
    app().clock().JumpDays(1);
    // Starting again on Saturday loads the dashboard on a day without a win: the streak still
    // stands, but today isn't counted yet.
    StartApp();
    app().RunFrames(3);
    ReadIntroduction();
    EXPECT_TRUE(StreakButton()->_flameGray->activeSelf());
    // Saturday the 19th less five days is Monday the 14th, two days before the first win. No
    // restart follows, so opening the screen must notice the clock by itself.
    app().clock().JumpDays(-5);
    ASSERT_TRUE(app().Click(StreakButton()->gameObject()));
    app().RunFrames(3);
    EXPECT_EQ(StreakScreen()->_streakValueText->text(), "X");
    EXPECT_TRUE(StreakScreen()->_completedWeekGroup->activeSelf());
    EXPECT_FALSE(StreakScreen()->_newGameButtonObject->activeSelf());
    EXPECT_FALSE(StreakScreen()->_continueGameButtonObject->activeSelf());
}

TEST_F(DailyStreakScreensTest, TheWeeksLastDayOpensTheGiftAndAVideoThatPaysNothingLeavesTheButtonsAlive) {
    StartOnWednesday();
    WinGameNumber(1);
    // The win before the loop is day one and the five passes add days two to six, which leaves the
    // seventh for SolveGame.
    for (int day = 1; day < 6; ++day) {
        app().clock().JumpDays(1);
        WinGame();
    }
    app().clock().JumpDays(1);  // the seventh day
    // A video that is ready but pays nothing: the double button is offered, yet watching it to the
    // end earns no reward.
    platform::AdsService::Shared().outcomes.rewardedReady = true;
    platform::AdsService::Shared().outcomes.rewardEarned = false;
    // Taken before the solve, since the week's 200 coins are credited with the solve and not with
    // the collect button.
    const int32_t coins = DataManager::UserInventory()->Coins();
    SolveGame();
    DailyStreakCounterResult* part = Result()->_dailyStreakCounterResult;
    ASSERT_TRUE(RunUntil([part] { return part->IsWaitingForContinue(); }, 20));
    EXPECT_EQ(DataManager::UserInventory()->Coins(), coins + 200) << "the week's coins come with the solve";
    EXPECT_FALSE(part->_continueGameButtonObject->activeSelf());
    ASSERT_TRUE(part->_collectRewardDoubleButtonObject->activeSelf()) << "a video is ready: double collect";
    ASSERT_TRUE(app().Click(part->_collectRewardDoubleButtonObject));
    WatchVideo();
    ASSERT_TRUE(part->IsWaitingForContinue()) << "the video paid nothing: the buttons take touches again";
    EXPECT_TRUE(part->_buttonsGroupCanvasGroup->blocksRaycasts());

    platform::AdsService::Shared().outcomes.rewardEarned = true;
    // Counted just before the paying video, so the check below shows that this one collect sends
    // exactly one report.
    const size_t rewards = testing::QueuedRequests(E_WssEndPoint::special_reward).size();
    ASSERT_TRUE(app().Click(part->_collectRewardDoubleButtonObject));
    WatchVideo();
    EXPECT_EQ(part->_rewardCoinsValueLabel->text(), "x400");
    EXPECT_EQ(testing::QueuedRequests(E_WssEndPoint::special_reward).size(), rewards + 1);
    ASSERT_TRUE(RunUntil([this] { return Result()->HasFinishedAnimFlow(); }, 12));
    app().Advance(1);
    // 200 came with the solve and the paid video adds 200 more. The label's x400 is therefore the
    // total of the gift, not a further 400 on top.
    EXPECT_EQ(DataManager::UserInventory()->Coins(), coins + 400);
}

}  // namespace
}  // namespace gridlark
