// The daily gift as a player meets it: its dashboard button shows 12 hours after the first start once a
// game is won; a box picked opens the drawn reward, collected once or doubled by a video; the next gift
// waits 12 hours after the pick.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "events/DailyRewardSO.h"
#include "events/DailyRewardsLocalDatabase.h"
#include "menus/DailyGiftScreenController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "services/ButtonStatusAd.h"
#include "services/E_WssEndPoint.h"
#include "services/UserInventorySO.h"
#include "support/QueuedRequests.h"
#include "tests/menus/MainUIFixture.h"

namespace gridlark {
namespace {

using platform::DateTime;
using platform::TimeSpan;

class DailyGiftTest : public testing::MainUIFixture {
  protected:
    DailyGiftScreenController* Gift() {
        return ScreensManager::Instance->GetScreen<DailyGiftScreenController>(E_ScreenName::DailyGift);
    }
    platform::GameObject* GiftButton() {
        return Find("MasterCanvas/SafeArea/DashboardCenter/EventsSidebar/DailyGiftSidebar/Button");
    }
    // The next start of the game, p_hours later, with the one reward the table then holds.
    void StartLater(double p_hours, DailyReward p_only) {
        app().clock().AdvanceWall(TimeSpan::FromHours(p_hours));
        StartApp();
        app().RunFrames(3);
        ReadIntroduction();
        DataManager::DailyRewardsLocalDatabase()->SetRewardsList({p_only});
    }
    // A first start without videos, and the first game won.
    void StartWithOneWin() {
        platform::AdsService::Shared().outcomes.interstitialReady = false;
        platform::AdsService::Shared().outcomes.rewardedReady = false;
        app().clock().SetLocalOffset({});
        app().clock().SetUtcNow(DateTime(2026, 12, 16, 10, 0, 0));
        StartApp();
        WinGameNumber(1);
    }
    size_t GiftReports() { return testing::QueuedRequests(E_WssEndPoint::daily_gift).size(); }
};

TEST_F(DailyGiftTest, AGiftIsTakenOnceAndTheNextComesThirteenHoursLaterNotEleven) {
    StartWithOneWin();
    EXPECT_FALSE(GiftButton()->activeInHierarchy()) << "the first gift comes 12 hours after the first start";

    StartLater(12, {E_ItemType::magic_note, 2, 100});
    ASSERT_TRUE(GiftButton()->activeInHierarchy());
    ASSERT_TRUE(app().Click(GiftButton()));
    app().RunFrames(3);
    ASSERT_TRUE(Gift()->IsScreenOpen());
    std::array<int, 3> looks = Gift()->BoxLooks();
    std::sort(looks.begin(), looks.end());
    EXPECT_EQ(looks, (std::array<int, 3>{0, 1, 2})) << "three different box looks";
    app().PressBack();
    app().RunFrames(2);
    EXPECT_TRUE(Gift()->IsScreenOpen()) << "the back key does nothing while the boxes wait";

    const int32_t notes = DataManager::UserInventory()->MagicNotes();
    ASSERT_TRUE(app().Click(Gift()->boxes[1].button->gameObject()));
    EXPECT_FALSE(DataManager::DailyReward()->IsDailyRewardReady())
        << "the gift counts as taken from the pick";
    app().Advance(1.7);
    EXPECT_EQ(Gift()->rewardValueText->text(), "x2");
    const size_t before = GiftReports();
    // The back key collects the single gift; the collect button tapped on the way out gives nothing more.
    app().PressBack();
    Gift()->ButtonCollectReward();
    app().Advance(1);
    EXPECT_FALSE(Gift()->IsScreenOpen());
    ASSERT_EQ(GiftReports(), before + 1) << "one report per gift";
    const platform::Json report = testing::QueuedRequests(E_WssEndPoint::daily_gift).back();
    EXPECT_EQ(report.value("item", ""), "booster_magic_note");
    EXPECT_EQ(report.value("amount", 0), 2);
    EXPECT_EQ(report.value("multiplier", 0), 1);
    EXPECT_EQ(DataManager::UserInventory()->MagicNotes(), notes + 2) << "magic notes are credited";
    EXPECT_FALSE(GiftButton()->activeInHierarchy()) << "the taken gift leaves the sidebar";

    StartLater(11, {E_ItemType::coins, 50, 100});
    EXPECT_FALSE(GiftButton()->activeInHierarchy()) << "11 hours after the pick";
    EXPECT_FALSE(DataManager::DailyReward()->IsDailyRewardReady());

    StartLater(2, {E_ItemType::coins, 50, 100});
    ASSERT_TRUE(GiftButton()->activeInHierarchy()) << "13 hours after the pick";
    platform::AdsService::Shared().outcomes.rewardedReady = true;
    const int32_t coins = DataManager::UserInventory()->Coins();
    ASSERT_TRUE(app().Click(GiftButton()));
    app().RunFrames(3);
    ASSERT_TRUE(app().Click(Gift()->boxes[0].button->gameObject()));
    app().Advance(1.7);
    ASSERT_TRUE(Gift()->_doubleRewardButton->interactable()) << "a video is ready";
    ASSERT_TRUE(app().Click(Gift()->_doubleRewardButton->gameObject()));
    ASSERT_TRUE(platform::AdsService::Shared().IsShowing());
    app().Advance(1.2);
    ASSERT_TRUE(app().Click(platform::AdsService::Shared().ShowingObject()->Find("Close")));
    app().Advance(2);
    EXPECT_EQ(Gift()->rewardValueText->text(), "x100");
    EXPECT_FALSE(Gift()->IsScreenOpen());
    EXPECT_EQ(DataManager::UserInventory()->Coins(), coins + 100);
    const platform::Json doubled = testing::QueuedRequests(E_WssEndPoint::daily_gift).back();
    EXPECT_EQ(doubled.value("item", ""), "coins");
    EXPECT_EQ(doubled.value("amount", 0), 50) << "the drawn amount, not the doubled one";
    EXPECT_EQ(doubled.value("multiplier", 0), 2);
}

TEST_F(DailyGiftTest, WithoutAVideoForTenSecondsTheNoVideoPopupOpensAndTheLoaderWaitsOn) {
    StartWithOneWin();
    StartLater(12, {E_ItemType::bomb, 1, 100});
    ASSERT_TRUE(app().Click(GiftButton()));
    app().RunFrames(3);
    ASSERT_TRUE(app().Click(Gift()->boxes[2].button->gameObject()));
    app().Advance(1.7);
    EXPECT_TRUE(Gift()->_loaderAdGroup->activeSelf());
    EXPECT_FALSE(Gift()->_doubleRewardButton->interactable());
    app().Advance(10.2);
    EXPECT_TRUE(ScreensManager::Instance->IsScreenAtQueue(E_ScreenName::Popup_NoVideoAvailable));
    EXPECT_TRUE(Gift()->_loaderAdGroup->activeSelf()) << "the poll starts over";
    EXPECT_TRUE(Gift()->IsScreenOpen());

    // Ten more seconds without a video: the pop-up already waiting is not stacked a second time.
    app().Advance(10.2);
    const auto& queue = ScreensManager::Instance->QueuedScreens();
    EXPECT_EQ(std::count_if(queue.begin(), queue.end(),
                            [](const ScreenBase* p_screen) {
                                return p_screen->cachedScreenName == E_ScreenName::Popup_NoVideoAvailable;
                            }),
              1);

    // A video that loads while the check runs turns the button on within the next poll.
    platform::AdsService::Shared().outcomes.rewardedReady = true;
    DataManager::Ads()->RequestRewardedAd();
    app().Advance(1.1);
    EXPECT_TRUE(Gift()->_doubleRewardButton->interactable());
    EXPECT_FALSE(Gift()->_loaderAdGroup->activeSelf());

    // Leaving the screen stops the check (the first back key closes the pop-up, the next collects).
    for (int i = 0; i < 3 && Gift()->IsScreenOpen(); ++i) {
        app().PressBack();
        app().Advance(1);
    }
    EXPECT_FALSE(Gift()->IsScreenOpen());
    EXPECT_FALSE(Gift()->_doubleRewardStatus->IsChecking());
}

// The draw's walk through the table: the first entry whose running weight reaches the roll, the last past
// the total.
TEST(DailyRewardsLocalDatabaseTest, ARollFindsTheFirstEntryWhoseRunningWeightReachesIt) {
    DailyRewardsLocalDatabase table;
    const DailyReward a{E_ItemType::coins, 10, 50}, b{E_ItemType::hint, 1, 30}, c{E_ItemType::bomb, 1, 20};
    table.SetRewardsList({a, b, c});
    const struct {
        float roll;
        E_ItemType expected;
    } cases[] = {{0, E_ItemType::coins}, {50, E_ItemType::coins},   {50.01f, E_ItemType::hint},
                 {80, E_ItemType::hint}, {80.5f, E_ItemType::bomb}, {100, E_ItemType::bomb}};
    for (const auto& c_ : cases) EXPECT_EQ(table.RewardAt(c_.roll).rewardType, c_.expected) << c_.roll;
    table.SetRewardsList({{E_ItemType::coins, 5, 60}, {E_ItemType::hint, 1, 30}});
    EXPECT_EQ(table.RewardAt(95).rewardType, E_ItemType::hint) << "weights summing to 90: the last entry";

    // The shipped table covers 0 to 100.
    const DailyRewardsLocalDatabase shipped;
    float total = 0;
    for (const DailyReward& reward : shipped.RewardsList()) total += reward.weight;
    EXPECT_FLOAT_EQ(total, 100);
}

}  // namespace
}  // namespace gridlark
