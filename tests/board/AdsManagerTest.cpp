// The advertising manager in the shipped game: the interstitial gate, bid floors and load retries,
// the choice between a rewarded ad and a better-paying interstitial, what a shown ad does to input and
// sound, and the revenue records that reach the server.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "board/GameScreenFixture.h"
#include "engine/SudokuGameSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/AudioManager.h"
#include "foundation/DataManager.h"
#include "foundation/MasterCanvasManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/sdk/AdsService.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"
#include "services/AdBidFloorRequestBonusSO.h"
#include "services/AdsDataSO.h"
#include "services/AdsManager.h"
#include "services/TutorialSO.h"
#include "services/UserProgressSO.h"
#include "support/LogCapture.h"
#include "support/QueuedRequests.h"

namespace gridlark {
namespace {

using platform::AdsService;

// Starts from inputs that just open the gate (1 completed game, tutorial step 2, a draw of 80) and
// spoils one at a time. Since the others stay good, a failure names the single condition that no
// longer closes the gate.
TEST(InterstitialGateTest, EachConditionAloneClosesTheGateAndTheDrawOpensItUpTo80) {
    const InterstitialGateInputs open{.managerInitialized = true,
                                      .adsRemoved = false,
                                      .completedGames = 1,
                                      .tutorialStep = 2,
                                      .adBeingShown = false,
                                      .interstitialReady = true,
                                      .draw = 80};
    EXPECT_TRUE(AdsManager::InterstitialGateOpen(open));
    struct Case {
        const char* name;
        void (*change)(InterstitialGateInputs&);
    };
    // The last two cases fix the upper limit from above: nextafter gives the smallest float over
    // 80, so 80 passes and the very next value does not.
    const Case closing[] = {
        {"not initialised", [](InterstitialGateInputs& p) { p.managerInitialized = false; }},
        {"ads removed", [](InterstitialGateInputs& p) { p.adsRemoved = true; }},
        {"no completed game", [](InterstitialGateInputs& p) { p.completedGames = 0; }},
        {"tutorial step 1", [](InterstitialGateInputs& p) { p.tutorialStep = 1; }},
        {"an ad on screen", [](InterstitialGateInputs& p) { p.adBeingShown = true; }},
        {"no ad ready", [](InterstitialGateInputs& p) { p.interstitialReady = false; }},
        {"a draw of 81", [](InterstitialGateInputs& p) { p.draw = 81; }},
        {"a draw just above 80", [](InterstitialGateInputs& p) { p.draw = std::nextafter(80.0f, 100.0f); }},
    };
    for (const Case& c : closing) {
        // A fresh copy for each case; changing one shared set would let an earlier condition keep
        // the gate shut and hide a broken later one.
        InterstitialGateInputs inputs = open;
        c.change(inputs);
        EXPECT_FALSE(AdsManager::InterstitialGateOpen(inputs)) << c.name;
    }
}

TEST(BidFloorTest, TheFloorRisesByAttemptAndBonusInSinglePrecision) {
    struct Case {
        int32_t attempt;
        float bonus;
        const char* text;
        int32_t extra;
    };
    const Case cases[] = {{1, 0, "2.3599998951", 18},
                          {2, 0, "2.2400000095", 12},
                          {3, 0, "2.1199998856", 6},
                          {4, 0, "2.1199998856", 6},
                          {1, 0.05f, "2.4599997997", 18}};
    for (const Case& c : cases) {
        BidFloorLogData log;
        // Ten decimals make the float rounding visible. A calculation in double would print
        // 2.3600000000, and 2.4599997997 is one float step below the float nearest to 2.46, so a
        // reordered calculation can fail here too.
        EXPECT_EQ(fmt::format("{:.10f}", AdsManager::BidFloor(0.002, c.attempt, c.bonus, log)), c.text)
            << c.attempt << " " << c.bonus;
        EXPECT_EQ(log.revenueExtra, c.extra);
        EXPECT_EQ(log.retryCount, c.attempt);
        // The bonus goes in as a fraction and is logged as a percentage: 0.05 becomes 5.
        EXPECT_FLOAT_EQ(log.requestBonus, c.bonus * 100);
    }
}

class AdsManagerTest : public testing::GameScreenFixture {
  protected:
    // A player the gate lets through: one won game and the tutorial past its second step.
    void MakeAdsDue() {
        DataManager::UserProgress()->AddGameWon(E_SudokuType::normal, E_SudokuDifficulty::easy, 10);
        // Step 2 is the lowest one the gate accepts; at step 1 no draw would let an ad through.
        DataManager::Tutorial()->currentTutorialStep = 2;
    }
    // Asks for interstitials until the draw lets one through (the draw is seeded, so this is fixed).
    int ShowInterstitialWhenDrawn(int& o_closes) {
        // Seeded right before the first ask, so numbers drawn while the app started do not change
        // how many tries are needed.
        platform::Random::Seed(7);
        for (int tries = 1; tries <= 20; ++tries) {
            // An ask whose draw fails runs its close action at once, so the counter may already be
            // above zero when an ad comes up. It is captured by reference and must outlive the ad,
            // whose own close arrives later.
            DataManager::Ads()->ShowInterstitialAd([&o_closes] { ++o_closes; });
            if (AdsService::Shared().IsShowing()) return tries;
        }
        // Zero means that 20 asks brought no ad; callers check for a result above zero.
        return 0;
    }
    // The wait of 1.2 seconds outlasts the one-second countdown that the revenue test sets. A
    // failed ASSERT leaves only this helper, not the calling test, which then fails on its own
    // checks.
    void CloseTheAd() {
        app().Advance(1.2);
        ASSERT_NE(AdsService::Shared().ShowingObject(), nullptr);
        ASSERT_TRUE(app().Click(AdsService::Shared().ShowingObject()->Find("Close")));
        app().RunFrames(2);
    }
    float MasterDb() { return AudioManager::Instance->mixer->MasterVolumeDb(); }
    // Counts occurrences in the whole log, so results are running totals, not calls since the last
    // look. Quotes in the searched text matter: with them only the complete string matches,
    // without them longer names that contain it count as well.
    size_t SdkCalls(std::string_view p_text) {
        const std::string log = testing::ReadText(StoreFolder() / "sdk-log.jsonl");
        size_t count = 0;
        for (size_t at = log.find(p_text); at != std::string::npos; at = log.find(p_text, at + 1)) ++count;
        return count;
    }
};

TEST_F(AdsManagerTest, AShownInterstitialBlocksInputSilencesTheGameAndReportsItsRevenueOnClose) {
    StartApp();
    MakeAdsDue();
    int closes = 0, shownEvents = 0;
    platform::Subscription shown =
        DataManager::Ads()->OnInterstitialShown.Subscribe([&shownEvents] { ++shownEvents; });
    ASSERT_GT(ShowInterstitialWhenDrawn(closes), 0) << "the seeded draw opens the gate within 20 asks";
    // Taken while the ad is up: so far only the refused draws have closed. The shown ad must later
    // add exactly one to this number.
    const int shutDraws = closes;
    EXPECT_TRUE(MasterCanvasManager::Instance->IsInteractionBlocked());
    EXPECT_TRUE(platform::Prefs::HasKey("InterstitialAdDateTime"));
    app().RunFrames(1);
    EXPECT_LE(MasterDb(), -79) << "muted from the display on";

    // A second request while the ad is up closes at once and leaves the first caller's action alone.
    int secondCloses = 0, secondRewards = 0;
    DataManager::Ads()->ShowRewardedAd([&secondCloses] { ++secondCloses; },
                                       [&secondRewards] { ++secondRewards; });
    DataManager::Ads()->ShowInterstitialAd([&secondCloses] { ++secondCloses; });
    // One close from each of the two refused requests. The rewarded one gives no reward, because
    // no ad was watched for it.
    EXPECT_EQ(secondCloses, 2);
    EXPECT_EQ(secondRewards, 0);

    CloseTheAd();
    EXPECT_EQ(closes, shutDraws + 1) << "the shown ad's close action runs once, on close";
    EXPECT_EQ(secondCloses, 2);
    EXPECT_EQ(shownEvents, 1);
    EXPECT_FALSE(DataManager::Ads()->IsAdShowing());
    EXPECT_FALSE(MasterCanvasManager::Instance->IsInteractionBlocked());
    EXPECT_EQ(MasterDb(), 0);
    const std::vector<platform::Json> views = testing::QueuedRequests(E_WssEndPoint::ad_view);
    // Must stop the test when nothing was queued, since back() on an empty vector is undefined.
    ASSERT_FALSE(views.empty());
    EXPECT_EQ(views.back()["type"], "interstitial");
}

// For each pair of revenues, restarts the app so that its loads report them, asks for a rewarded
// ad and tells from the title which kind came up. Either kind must run the close action first and
// then grant the reward.
TEST_F(AdsManagerTest, RewardedOrInterstitialIsChosenByRevenue) {
    struct Case {
        double interstitial, rewarded;
        bool rewardedReady;
        bool interstitialShown;
    };
    const Case cases[] = {
        {0.03, 0.02, true, true},   // strictly higher: the interstitial, rewarded on close
        {0.02, 0.02, true, false},  // equal keeps the rewarded ad
        {0.01, 0.02, true, false},  // lower
        {0.01, -0.5, true, true},   // a negative rewarded revenue loses
        {0.01, 0.02, false, true},  // no rewarded ad ready: the interstitial in its place
    };
    for (const Case& c : cases) {
        // The outcomes are set between the reset and the restart: the loads made during the start
        // already take their revenues from them.
        AdsService::Shared().Reset();
        AdsService::Shared().outcomes.countdownSeconds = 1;
        AdsService::Shared().outcomes.interstitialRevenue = c.interstitial;
        AdsService::Shared().outcomes.rewardedRevenue = c.rewarded;
        RestartApp();
        app().RunFrames(5);  // the loads and the floored loads after them report
        // Withdrawn only after the loads have reported. In the last case the rewarded revenue of
        // 0.02 is thus known and would win over 0.01, so only the missing ad can bring up the
        // interstitial.
        AdsService::Shared().outcomes.rewardedReady = c.rewardedReady;
        int closes = 0, rewards = 0;
        DataManager::Ads()->ShowRewardedAd([&closes] { ++closes; },
                                           [&closes, &rewards] {
                                               EXPECT_EQ(closes, 1) << "the reward runs after the close";
                                               ++rewards;
                                           });
        ASSERT_TRUE(AdsService::Shared().IsShowing()) << c.interstitial << " " << c.rewarded;
        EXPECT_EQ(AdsService::Shared().ShowingObject()->Find("Title")->GetComponent<platform::Text>()->text(),
                  c.interstitialShown ? "Advertisement" : "Rewarded video")
            << c.interstitial << " " << c.rewarded << " " << c.rewardedReady;
        CloseTheAd();
        EXPECT_EQ(closes, 1);
        // The player asked for a reward, so it is due even when an interstitial was shown instead.
        EXPECT_EQ(rewards, 1) << c.interstitial << " " << c.rewarded;
    }
}

// Records when each new request for the unfloored interstitial is logged and compares the gaps.
// The number of retries already made during the start is unknown, so the first gap serves as the
// base instead of a fixed value.
TEST_F(AdsManagerTest, FailedLoadsAreRetriedAfterGrowingWaits) {
    // Set before the start, so that the very first load fails and the retries begin.
    AdsService::Shared().outcomes.interstitialReady = false;
    testing::LogCapture log;
    StartApp();
    const std::string request = "[Ads][No-Floor][IS](#1) Request Ad";
    std::vector<double> times;
    size_t seen = log.Count(request);
    // 200 seconds are enough for seven requests: with a first gap of 8 the six gaps add up to 8 +
    // 16 + 4 * 32 = 152 seconds.
    for (int frame = 0; frame < 60 * 200 && times.size() < 7; ++frame) {
        app().RunFrames(1);
        if (log.Count(request) != seen) {
            seen = log.Count(request);
            times.push_back(platform::Time::time());
        }
    }
    // Wherever the start left the schedule, each wait doubles up to 32 seconds and then stays there.
    ASSERT_EQ(times.size(), 7u);
    double previous = times[1] - times[0];
    // From 2 seconds, a first measured gap of up to 8 allows for two doublings before the
    // recording began. The extra 0.1 covers times that are only read once per frame.
    EXPECT_LE(previous, 8.1) << "the schedule starts at 2 seconds";
    for (size_t i = 2; i < times.size(); ++i) {
        const double wait = times[i] - times[i - 1];
        // A first gap of 2 is followed by 4, 8, 16, 32 and 32; a first gap of 8 by 16 and then 32
        // four times.
        EXPECT_NEAR(wait, std::min(2 * previous, 32.0), 0.1) << "retry " << i;
        previous = wait;
    }
    EXPECT_NEAR(previous, 32, 0.1);
}

TEST_F(AdsManagerTest, AFlooredUnitGetsThreeAttemptsAndOnlyTheFirstMovesTheBonus) {
    AdsService::Shared().outcomes.bidFloorFills = false;
    AdsService::Shared().outcomes.rewardedReady = false;
    testing::LogCapture log;
    StartApp();
    DataManager::ABTest()->ForceAB(static_cast<int32_t>(E_ABType::BidFloorNextRequestIncreased), "D");
    // A known starting bonus of 10, so that one step of 5 down gives 5 and a second step would
    // show as 0.
    DataManager::BidFloorRequestBonus_IS()->requestBonus = 10;
    AdsService::Shared().Reset();  // a fresh run of the service with the experiment in force
    // The outcomes are set again because the reset comes after the first setting; the loads below
    // must fail as before.
    AdsService::Shared().outcomes.bidFloorFills = false;
    AdsService::Shared().outcomes.rewardedReady = false;
    // Drops the requests of the first start, so the counts below belong to the second
    // initialisation alone.
    log.Clear();
    DataManager::Ads()->InitAdsManager();
    app().RunFrames(10);
    EXPECT_EQ(log.Count("[Ads][Bid-Floor][IS](#2) Request Ad"), 3u);
    EXPECT_EQ(log.Count("[Ads][Bid-Floor][IS](#2) Bonus -5% on next Request >  NextRequestBonus: 5%"), 1u);
    EXPECT_EQ(DataManager::BidFloorRequestBonus_IS()->requestBonus, 5) << "lowered once, and saved in D";
    // 6% is the extra of attempt 3 (18, 12 and 6 in turn), so this line shows that the attempts
    // stepped down to the last one.
    EXPECT_EQ(log.Count("[Ads][Bid-Floor][IS](#2)[Request] Revenue_Extra: 6%"), 1u);
    EXPECT_TRUE(DataManager::Ads()->IsInterstitialAdReady()) << "the unfloored ad stays to show";
}

TEST_F(AdsManagerTest, BannerRevenueRidesOnTheNextFullScreenReportAndBadRevenuesAreIgnored) {
    StartApp();
    AdsDataSO* ads = DataManager::AdsData();
    // The start may have queued views of its own, so the checks compare with this count and not
    // with zero.
    const size_t before = testing::QueuedRequests(E_WssEndPoint::ad_view).size();
    // NaN makes every ordered comparison false, so a check that only rejects values too low or too
    // high would let it through.
    for (const double bad : {0.0, 3.0, -0.2, std::numeric_limits<double>::quiet_NaN()})
        ads->RegisterPaidEvent(E_AdType::interstitial, AdsManager::INTERSTITIAL_ID, "net", bad);
    EXPECT_EQ(testing::QueuedRequests(E_WssEndPoint::ad_view).size(), before);
    ads->RegisterPaidEvent(E_AdType::banner, AdsManager::BANNER_ID, "net", 0.0005);
    ads->RegisterPaidEvent(E_AdType::banner, AdsManager::BANNER_ID, "net", 0.0007);
    EXPECT_EQ(testing::QueuedRequests(E_WssEndPoint::ad_view).size(), before) << "banners ride along";
    ads->RegisterPaidEvent(E_AdType::interstitial, AdsManager::INTERSTITIAL_ID, "net", 0.01);
    const std::vector<platform::Json> views = testing::QueuedRequests(E_WssEndPoint::ad_view);
    ASSERT_EQ(views.size(), before + 1);
    // 0.0005 + 0.0007 + 0.01 = 0.0112, sent as text with six decimals. The banner sum then returns
    // to zero, or the next report would carry the same money again.
    EXPECT_EQ(views.back()["revenue"], "0.011200");
    EXPECT_EQ(ads->BannerGroupRevenue(), 0);
}

TEST_F(AdsManagerTest, TheNinthInterstitialWithin24HoursRaisesOneRevenueEvent) {
    StartApp();
    AdsDataSO* ads = DataManager::AdsData();
    // Banners and rewarded ads are mixed in to show that they do not count: 24 paid events pass
    // here, but only eight are interstitials.
    for (int i = 0; i < 8; ++i) {
        ads->RegisterPaidEvent(E_AdType::interstitial, AdsManager::INTERSTITIAL_ID, "net", 0.01);
        ads->RegisterPaidEvent(E_AdType::banner, AdsManager::BANNER_ID, "net", 0.001);
        ads->RegisterPaidEvent(E_AdType::rewarded, AdsManager::REWARDED_AD_ID, "net", 0.02);
    }
    EXPECT_EQ(SdkCalls("fb_inter_iap"), 0u);
    ads->RegisterPaidEvent(E_AdType::interstitial, AdsManager::INTERSTITIAL_ID, "net", 0.01);
    EXPECT_EQ(SdkCalls("\"fb_inter_iap\""), 2u) << "one event to attribution, one to analytics";
    // Raising the event empties the log, so the next nine are counted from zero.
    EXPECT_TRUE(ads->RevenueLog().empty());

    for (int i = 0; i < 8; ++i)
        ads->RegisterPaidEvent(E_AdType::interstitial, AdsManager::INTERSTITIAL_ID, "net", 0.01);
    // The eight entries are now 25 hours old. The next interstitial is the ninth since the last
    // event but the only one within 24 hours, so the total stays at 2 and the log holds one entry.
    app().clock().AdvanceWall(platform::TimeSpan::FromHours(25));
    ads->RegisterPaidEvent(E_AdType::interstitial, AdsManager::INTERSTITIAL_ID, "net", 0.01);
    EXPECT_EQ(SdkCalls("\"fb_inter_iap\""), 2u) << "the old eight dropped out";
    EXPECT_EQ(ads->RevenueLog().size(), 1u);
}

TEST_F(AdsManagerTest, ALongGameAsksForAnInterstitialWhenADigitIsCompleted) {
    StartApp();
    MakeAdsDue();
    DataManager::ABTest()->ForceAB(static_cast<int32_t>(E_ABType::InterstitialsMidgame),
                                   "C");  // 90 s, 3 cells
    StartNewGame();
    testing::LogCapture log;
    app().clock().AdvanceWall(platform::TimeSpan::FromSeconds(80));
    // At 80 seconds the time rule of 90 fails first, and the missing "Empty Cells" line shows that
    // the later rules are not even looked at. The second argument says whether auto-complete is on
    // offer.
    SudokuGameSO::OnSetLastAvailableNumber.Raise(7, false);
    app().Advance(0.6);
    EXPECT_TRUE(log.Contains(">= 90 ? (false)")) << log.Joined();
    EXPECT_FALSE(log.Contains("[AB#84] Empty Cells"));

    // 80 + 15 = 95 seconds, past the limit of 90, so from here on only the other rules can hold
    // the ad back.
    app().clock().AdvanceWall(platform::TimeSpan::FromSeconds(15));
    SudokuGameSO::OnSetLastAvailableNumber.Raise(3, true);
    EXPECT_TRUE(log.Contains("[AB#84] Autocomplete Available ? (true)"));
    EXPECT_FALSE(MasterCanvasManager::Instance->IsInteractionBlocked())
        << "no ad while auto-complete is offered";
    SudokuGameSO::OnSetLastAvailableNumber.Raise(3, false);
    EXPECT_TRUE(MasterCanvasManager::Instance->IsInteractionBlocked()) << "input waits for the ad";
    app().Advance(0.6);
    if (AdsService::Shared().IsShowing()) CloseTheAd();  // the gate's draw may keep it shut
    EXPECT_FALSE(game()->IsGamePaused()) << "the game goes on after the ad, or at once without one";

    // Any interstitial's close starts the clock again.
    DataManager::Ads()->OnInterstitialShown.Raise();
    log.Clear();
    app().clock().AdvanceWall(platform::TimeSpan::FromSeconds(30));
    SudokuGameSO::OnSetLastAvailableNumber.Raise(5, false);
    // Matches the leading digit only, which allows 30 and fractions above it. A clock that had not
    // restarted would stand at 125 or more and pass the 90-second rule.
    EXPECT_TRUE(log.Contains("[AB#84] Seconds since last AD: 3")) << log.Joined();
    EXPECT_TRUE(log.Contains(">= 90 ? (false)"));
}

}  // namespace
}  // namespace gridlark
