// The shop, its free-coins screen, the boosters offer and the review prompt as the shipped game builds
// them: what opens them, what their buttons do and what reaches the server.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/GameScreenFixture.h"
#include "foundation/E_ItemType.h"
#include "platform/core/Engine.h"
#include "platform/core/RectTransform.h"
#include "platform/sdk/AdsService.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"
#include "services/AskForReviewManager.h"
#include "services/RaForBoostersSO.h"
#include "services/ShopDataSO.h"
#include "services/UserInventorySO.h"
#include "services/UserProgressSO.h"
#include "support/LogCapture.h"
#include "support/QueuedRequests.h"

namespace gridlark {
namespace {

using platform::AdsService;

// Plays through the coin and review screens by tapping their real buttons, then checks which
// screen is in front, the inventory and the queued server requests. Tests set up coins, wins and
// ad readiness directly on the shared services, so no board has to be solved. Leaving the shop has
// three outcomes here: the free-coins screen after a completed game, the dashboard without one,
// and the boosters offer if the shop was opened from it. The review tests work on stored
// preferences and the wall clock.
class ShopScreensTest : public testing::GameScreenFixture {
  protected:
    // The two paths below are built from this one, so it must stay declared first: inline statics
    // of a class are initialised in order.
    inline static const std::string kScreens = "MasterCanvas/SafeArea/Screens/";
    inline static const std::string kShop = kScreens + "ShopScreen/Content/Card/";
    inline static const std::string kOffer = kScreens + "BoostersOffer/Content/Card/";

    bool At(E_ScreenName p_name) { return ScreensManager::Instance->IsPlayerAtScreen(p_name); }
    std::string TextOf(const std::string& p_path) {
        return Find(p_path)->GetComponent<platform::Text>()->text();
    }
    // Writes wins straight into the progress, which is enough for conditions that only count
    // completed games.
    void WinGames(int p_count) {
        for (int i = 0; i < p_count; ++i)
            DataManager::UserProgress()->AddGameWon(E_SudokuType::normal, E_SudokuDifficulty::easy, 10);
    }
    // Lets the ad run for 1.2 before its close button is tapped. The check for null comes first
    // because the next line looks inside the showing object.
    void CloseTheAd() {
        app().Advance(1.2);
        ASSERT_NE(AdsService::Shared().ShowingObject(), nullptr);
        ASSERT_TRUE(app().Click(AdsService::Shared().ShowingObject()->Find("Close")));
        app().RunFrames(3);
    }
};

TEST_F(ShopScreensTest, ShortOfCoinsTheShopOpensAndLeavingItOffersFreeCoinsForAVideo) {
    StartApp();
    // One completed game is what makes leaving the shop lead to the free-coins screen; the test
    // without a win goes back to the dashboard instead.
    WinGames(1);
    DataManager::UserInventory()->SetCoinsValue(40);
    ScreensManager::Instance->ShowScreen(E_ScreenName::Shop);
    app().RunFrames(2);
    ASSERT_TRUE(At(E_ScreenName::Shop));
    EXPECT_EQ(TextOf(kShop + "Balance/Value"), "40");
    // Amounts are grouped by three digits with a space, so 1340 reads 1 340.
    EXPECT_EQ(TextOf(kShop + "Offers/FixedItems/Offer1/Amount"), "1 340 coins");
    EXPECT_EQ(TextOf(kShop + "Offers/FixedItems/Offer1/Extra/Label"), "+10%");
    EXPECT_TRUE(Find(kShop + "Offers/RemoveAds")->activeInHierarchy());

    ASSERT_TRUE(app().Click(Find(kShop + "Close")));
    app().RunFrames(2);
    ASSERT_TRUE(At(E_ScreenName::AfterShop));
    const std::string button = kScreens + "AfterShopScreen/Content/Card/FreeCoins";
    // The button looks for a video about once a second, so 1.1 leaves room for one look.
    app().Advance(1.1);
    ASSERT_TRUE(Find(button + "/Active")->activeInHierarchy()) << "a video is ready";
    ASSERT_TRUE(app().Click(Find(button)));
    ASSERT_TRUE(AdsService::Shared().IsShowing());
    CloseTheAd();
    // One watched video must ask for the coins exactly once.
    EXPECT_EQ(testing::QueuedRequests(E_WssEndPoint::free_coins).size(), 1u);
    EXPECT_TRUE(At(E_ScreenName::AfterShop)) << "the screen stays for another video";
}

TEST_F(ShopScreensTest, WithoutAVideoTheFreeCoinsButtonWaitsAndTheNoVideoNoticeNeverStacks) {
    // Both kinds of ad are off, and set before the start, so neither can serve as the video.
    AdsService::Shared().outcomes.rewardedReady = false;
    AdsService::Shared().outcomes.interstitialReady = false;
    StartApp();
    WinGames(1);
    ScreensManager::Instance->ShowScreen(E_ScreenName::Shop);
    app().RunFrames(2);
    ASSERT_TRUE(app().Click(Find(kShop + "Close")));
    app().RunFrames(2);
    ASSERT_TRUE(At(E_ScreenName::AfterShop));
    const std::string button = kScreens + "AfterShopScreen/Content/Card/FreeCoins";
    EXPECT_TRUE(Find(button + "/Loader")->activeInHierarchy());
    EXPECT_FALSE(Find(button + "/Active")->activeInHierarchy());
    // Just over ten polls, enough for the notice to come up.
    app().Advance(10.5);
    EXPECT_TRUE(At(E_ScreenName::Popup_NoVideoAvailable)) << "after ten polls";
    // As long again with the notice still open: a second one would now lie on top, so the open
    // screens are counted.
    app().Advance(10.5);
    const std::vector<E_ScreenName> open = ScreensManager::Instance->OpenScreens();
    EXPECT_EQ(std::count(open.begin(), open.end(), E_ScreenName::Popup_NoVideoAvailable), 1);
    // With no video watched, no coins may be asked for.
    EXPECT_TRUE(testing::QueuedRequests(E_WssEndPoint::free_coins).empty());
}

TEST_F(ShopScreensTest, TheGameOverCoinButtonShortOfCoinsOpensTheShop) {
    StartApp();
    StartNewGame();
    // The balance is set before the mistakes, so it is already short when the game-over screen
    // comes up.
    DataManager::UserInventory()->SetCoinsValue(99);
    MakeMistakes(3);
    ASSERT_TRUE(At(E_ScreenName::GameOver));
    ASSERT_TRUE(app().Click(Find(kScreens + "GameOverScreen/Content/Card/CoinsChance")));
    app().RunFrames(2);
    EXPECT_TRUE(At(E_ScreenName::Shop));
    // The game must stay paused while the shop lies over the game-over screen.
    EXPECT_TRUE(game()->IsGamePaused());
}

TEST_F(ShopScreensTest, WithoutACompletedGameTheShopClosesToWhereThePlayerWasAndAdsRemovedHideTheirGroup) {
    StartApp();
    // Set before the shop opens, as the shop lays out its groups for this value.
    DataManager::ShopData()->SetRemoveAdsValue(true);
    ScreensManager::Instance->ShowScreen(E_ScreenName::Shop);
    app().RunFrames(2);
    EXPECT_FALSE(Find(kShop + "Offers/RemoveAds")->activeInHierarchy());
    // The fixed offers move up to the top of the list, so the hidden group leaves no gap.
    EXPECT_EQ(Find(kShop + "Offers/FixedItems")->rectTransform().anchoredPosition().y, 0);
    ASSERT_TRUE(app().Click(Find(kShop + "Close")));
    app().RunFrames(2);
    EXPECT_TRUE(ScreensManager::Instance->AreAllScreensClosed());
}

TEST_F(ShopScreensTest, ABoostersPackIsPaidFromCoinsOrSendsThePlayerToTheShop) {
    StartApp();
    StartNewGame();
    UserInventorySO* inventory = DataManager::UserInventory();
    const int32_t hints = inventory->Hints();
    // One coin short of the pack's price of 400, the closest amount that must still fail.
    inventory->SetCoinsValue(399);
    ASSERT_TRUE(
        app().Click(Find("MasterCanvas/SafeArea/Screens/GameScreen/Content/SafeArea/ActionButtons/"
                         "ActionBar/Hint/Circle/MoreBoosters")));
    app().RunFrames(2);
    ASSERT_TRUE(At(E_ScreenName::RaForBoosters));
    EXPECT_EQ(TextOf(kOffer + "Title"), "GET HINTS");
    EXPECT_EQ(TextOf(kOffer + "Pack10/Price/Value"), "400");
    EXPECT_TRUE(game()->IsGamePaused()) << "the clock waits while the offer is open";

    ASSERT_TRUE(app().Click(Find(kOffer + "Pack10")));
    app().RunFrames(2);
    ASSERT_TRUE(At(E_ScreenName::Shop));
    // The refused purchase must leave both sides alone: no coins taken and no hints given.
    EXPECT_EQ(inventory->Coins(), 399);
    EXPECT_EQ(inventory->Hints(), hints);
    ASSERT_TRUE(app().Click(Find(kShop + "Close")));
    app().RunFrames(2);
    EXPECT_TRUE(At(E_ScreenName::RaForBoosters)) << "no free-coins screen over the offer";

    // Exactly the price is enough and leaves 0 coins.
    inventory->SetCoinsValue(400);
    app().Advance(0.6);
    ASSERT_TRUE(app().Click(Find(kOffer + "Pack10")));
    app().Advance(1);
    EXPECT_EQ(inventory->Coins(), 0);
    EXPECT_EQ(inventory->Hints(), hints + 10);
    const std::vector<platform::Json> reports = testing::QueuedRequests(E_WssEndPoint::collect_hints);
    ASSERT_EQ(reports.size(), 1u);
    // The amount is sent as a number but the coins as text.
    EXPECT_EQ(reports[0]["amount"], 10);
    EXPECT_EQ(reports[0]["coins"], "400");
    EXPECT_FALSE(ScreensManager::Instance->IsScreenAtQueue(E_ScreenName::RaForBoosters));
    EXPECT_FALSE(game()->IsGamePaused());
}

TEST_F(ShopScreensTest, TheReviewPromptShowsUnderItsConditions) {
    StartApp();
    AskForReviewManager* review = AskForReviewManager::Instance;
    ASSERT_NE(review, nullptr);
    struct Case {
        int games;
        bool viewed;
        int closed;
        double daysAgo;
        bool shows;
    };
    // Three completed games are needed, and a viewed prompt never returns. After one closing it
    // waits 7 days, so 6.9 is too early and 7.0 is enough; after two closings it waits 30, so 29
    // is too early.
    const Case cases[] = {{2, false, 0, 0, false},   {3, false, 0, 0, true},   {3, true, 0, 0, false},
                          {3, false, 1, 6.9, false}, {3, false, 1, 7.0, true}, {3, false, 2, 29, false},
                          {3, false, 2, 30, true}};
    for (const Case& c : cases) {
        // Progress and the three review keys live on between cases, so each case clears them;
        // otherwise the wins and closings of the case before would count too.
        DataManager::UserProgress()->ResetData();
        WinGames(c.games);
        platform::Prefs::DeleteKey(AskForReviewManager::kHasBeenViewedKey);
        platform::Prefs::DeleteKey(AskForReviewManager::kCooldownTimeKey);
        platform::Prefs::SetInt(AskForReviewManager::kClosedCounterKey, 0);
        if (c.viewed) review->SetAskForReviewViewed();
        // Closing is repeated through the manager itself, so the counter and the cooldown start as
        // in the game, and the days count from the last closing.
        for (int i = 0; i < c.closed; ++i) review->CloseAskForReviewAction();
        // Days become hours: 6.9 days are 165.6 hours. The clock only moves forward from case to
        // case, which does no harm because the cooldown key was deleted above.
        app().clock().AdvanceWall(platform::TimeSpan::FromHours(c.daysAgo * 24));
        EXPECT_EQ(review->CanShowAskForReview(), c.shows)
            << c.games << " games, viewed " << c.viewed << ", closed " << c.closed << ", " << c.daysAgo;
    }
}

TEST_F(ShopScreensTest, FiveStarsLaunchTheStoreReviewOnceAndFewerThankThePlayer) {
    // Made before the app starts, so the review manager's messages are caught from the beginning.
    testing::LogCapture log;
    StartApp();
    app().RunFrames(3);
    const std::string card = kScreens + "RateAppScreen/Content/Card/";
    // The first round uses up the prepared review; the second finds none, so it must log that and
    // launch nothing.
    for (int round = 0; round < 2; ++round) {
        ScreensManager::Instance->ShowScreen(E_ScreenName::RateApp);
        app().Advance(0.6);  // the fade-in, and the rate button's lock after the last round's tap
        // Stars are numbered from 0, so Star4 is the fifth star and Star2 further down is the
        // third.
        ASSERT_TRUE(app().Click(Find(card + "Star4")));
        ASSERT_TRUE(app().Click(Find(card + "Rate")));
        app().RunFrames(3);
    }
    EXPECT_EQ(AskForReviewManager::Instance->Review().Launches(), 1)
        << "the prepared review serves one launch";
    EXPECT_TRUE(log.Contains("[AndroidReviewManager] No prepared review")) << log.Joined();
    EXPECT_TRUE(platform::Prefs::HasKey(AskForReviewManager::kHasBeenViewedKey));

    ScreensManager::Instance->ShowScreen(E_ScreenName::RateApp);
    app().Advance(0.6);
    ASSERT_TRUE(app().Click(Find(card + "Star2")));
    ASSERT_TRUE(app().Click(Find(card + "Rate")));
    app().RunFrames(2);
    EXPECT_TRUE(At(E_ScreenName::Popup_RateAppThankYou));
    // Still the one launch from the first round: three stars lead to the thanks and not to the
    // store.
    EXPECT_EQ(AskForReviewManager::Instance->Review().Launches(), 1);
}

}  // namespace
}  // namespace gridlark
