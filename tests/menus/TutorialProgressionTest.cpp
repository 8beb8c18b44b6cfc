// The tutorial's step counter and introductions in the shipped game: raised by won games, rebuilt from
// the total of completed games when the dashboard loads and after an account recovery.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/DataManager.h"
#include "support/DailyStreakPart.h"
#include "support/LogCapture.h"
#include "support/ScreenBox.h"
#include "tests/menus/MainUIFixture.h"

namespace gridlark {
namespace {

using M = E_MainMenu;
using S = E_TutorialStep;
using Ids = std::vector<int32_t>;

class TutorialProgressionTest : public testing::MainUIFixture {};

TEST_F(TutorialProgressionTest, WinsUnlockTheItemsAndEachIntroductionShowsOnce) {
    // No interstitial between the games: only the introductions come between the boards.
    platform::AdsService::Shared().outcomes.interstitialReady = false;
    RegisterStandInScreens();
    StartApp();
    EXPECT_EQ(tutorial()->currentTutorialStep, 0);
    EXPECT_EQ(ShownItems(), (std::vector{M::Main, M::Statistics})) << "a fresh player";
    EXPECT_FALSE(overlay()->IsScreenOpen());
    int progressions = 0;
    auto counting = TutorialSO::OnTutorialProgression.Subscribe([&progressions] { ++progressions; });
    struct Win {
        int32_t total;
        int32_t step;
        std::vector<M> items;
    };
    const std::vector<M> four{M::Main, M::DailyChallenge, M::Ranking, M::Statistics};
    const std::vector<M> all{M::Main, M::Club, M::DailyChallenge, M::Ranking, M::Statistics};
    const Win wins[] = {
        // The daily challenge introduction after the first win moves the counter on by itself.
        {1, 2, {M::Main, M::DailyChallenge, M::Statistics}},
        {2, 2, {M::Main, M::DailyChallenge, M::Statistics}},
        {3, 3, {M::Main, M::DailyChallenge, M::Statistics}},
        {4, 4, four},
        {7, 4, four},
        {8, 5, all},
        {9, 5, all},
        {10, 6, all},
        {11, 6, all},
    };
    for (const Win& w : wins) {
        WinGameNumber(w.total);
        EXPECT_EQ(tutorial()->currentTutorialStep, w.step) << "after win " << w.total;
        EXPECT_EQ(ShownItems(), w.items) << "after win " << w.total;
    }
    EXPECT_EQ(progressions, 5) << "totals 1, 3, 4, 8 and 10";
    // Over the dashboard after the first win, over the second board, on the dashboard after the eighth
    // win, over the eleventh board.
    EXPECT_EQ(introductionsSeen, (std::vector{S::dailyChallenge, S::RemoveAds, S::clubsIntro, S::bombIntro}));
    // 0: the result's proceed button, the only way on from the first win's result.
    EXPECT_EQ(tutorial()->tutorialsCompletedList, (Ids{0, 1, 2, 3, 4, 5, 6}));
}

// The first win's introductions lead to the daily challenge and the shop, both in the game: the
// calendar's introduction shows after the win, and the shop's over the second board beside the top bar's
// shop button, completed by its button.
TEST_F(TutorialProgressionTest, TheFirstWinsIntroductionsLeadToTheDailyChallengeAndTheShop) {
    platform::AdsService::Shared().outcomes.interstitialReady = false;
    testing::LogCapture log;
    StartApp();
    WinGameNumber(1);
    EXPECT_EQ(tutorial()->currentTutorialStep, 2) << "as after the daily challenge introduction";
    EXPECT_TRUE(tutorial()->IsCompleted(TutorialSO::kDailyChallengeId));
    StartNewGame();
    app().RunFrames(3);
    ASSERT_TRUE(OverlayShows(S::RemoveAds)) << "the remove-ads introduction over the second board";
    EXPECT_TRUE(top()->_shopButtonObject->activeInHierarchy()) << "beside a shop button that shows";
    CompleteOpenIntroductionByButton(S::RemoveAds);
    EXPECT_TRUE(tutorial()->IsCompleted(TutorialSO::kRemoveAdsId));
    EXPECT_EQ(introductionsSeen.front(), S::dailyChallenge);
    EXPECT_EQ(log.Count("The daily challenge introduction is not shown"), 0u);
    EXPECT_EQ(log.Count("[Tutorial] The remove-ads introduction is not shown"), 0u);
}

class SmallPhoneTutorialTest : public testing::MainUIFixture {
  protected:
    SmallPhoneTutorialTest() : MainUIFixture(false, 540, 960) {}
};

// On a small phone the shop's introduction stands beside the shop button, its card whole on the screen.
TEST_F(SmallPhoneTutorialTest, TheShopIntroductionsCardStaysOnTheScreen) {
    platform::AdsService::Shared().outcomes.interstitialReady = false;
    StartApp();
    WinGameNumber(1);
    StartNewGame();
    app().RunFrames(3);
    ASSERT_TRUE(OverlayShows(S::RemoveAds));
    const testing::ScreenBox card = testing::ScreenBoxOf(overlay()->View(S::RemoveAds).card->gameObject());
    EXPECT_GE(card.left, 0);
    EXPECT_LE(card.right, 540);
    EXPECT_GE(card.top, 0);
    EXPECT_LE(card.bottom, 960);
    const testing::ScreenBox shop = testing::ScreenBoxOf(top()->_shopButtonObject);
    EXPECT_GT(shop.right, 0);
    EXPECT_LE(shop.right, 540) << "the button it points at shows";
}

// With the club screens the eighth win's result holds the player to its proceed button for the clubs
// introduction.
TEST_F(TutorialProgressionTest, TheEighthWinsResultLeadsToTheClubsIntroduction) {
    platform::AdsService::Shared().outcomes.interstitialReady = false;
    StartApp();
    tutorial()->currentTutorialStep = 4;
    tutorial()->tutorialsCompletedList = {0, 1, 2, 3, 4};
    DataManager::UserProgress()->SetRecoveredTotalGames(7);
    StartNewGame();
    SolveByTaps();
    auto* result = ScreensManager::Instance->GetScreen<GameResultScreenController>(E_ScreenName::GameResult);
    ASSERT_TRUE(RunUntil(
        [result] {
            return testing::ContinuePastDailyStreak(result) && result->IsScreenOpen() &&
                   result->HasFinishedAnimFlow();
        },
        20));
    EXPECT_EQ(tutorial()->currentTutorialStep, 5);
    EXPECT_FALSE(tutorial()->IsCompleted(TutorialSO::kClubsId));
    const std::string buttons =
        "MasterCanvas/SafeArea/Screens/ResultScreen/Content/Design/Result/ButtonsSlot/Buttons/";
    EXPECT_FALSE(Find(buttons + "NewGame")->activeSelf());
    EXPECT_TRUE(Find(buttons + "Proceed")->activeSelf());
}

TEST_F(TutorialProgressionTest, TotalsBetweenTheMilestonesChangeNothing) {
    StartApp();
    for (int32_t total : {2, 5, 6, 7, 9, 11, 40}) {
        tutorial()->currentTutorialStep = 3;
        int progressions = 0;
        auto counting = TutorialSO::OnTutorialProgression.Subscribe([&progressions] { ++progressions; });
        DataManager::UserProgress()->SetRecoveredTotalGames(total);
        tutorial()->IfTutorialCanProgress();
        EXPECT_EQ(tutorial()->currentTutorialStep, 3) << total;
        EXPECT_EQ(progressions, 0) << total;
    }
}

TEST_F(TutorialProgressionTest, ADashboardLoadRebuildsTheStateFromTheTotal) {
    struct Case {
        int32_t total;
        Ids completedBefore;
        int32_t stepBefore;
        int32_t step;
        Ids completed;
    };
    const Case cases[] = {
        {0, {}, 3, 0, {}},
        {1, {}, 1, 1, {0}},            // the daily challenge introduction still pending
        {1, {1}, 2, 2, {0, 1}},        // remove ads still pending: it stays pending
        {1, {1, 2}, 3, 2, {0, 1, 2}},  // remove ads no longer pending
        {2, {}, 0, 2, {0, 1, 2}},      // marked completed without having been shown
        {3, {}, 0, 3, {0, 1, 2, 3}},
        {6, {}, 0, 4, {0, 1, 2, 3, 4}},
        {8, {}, 0, 5, {0, 1, 2, 3, 4}},
        {8, {5}, 0, 5, {0, 1, 2, 3, 4, 5}},
        {9, {}, 0, 5, {0, 1, 2, 3, 4, 5}},
        {10, {}, 0, 6, {0, 1, 2, 3, 4, 5}},  // the bombs introduction stays pending
        {10, {6}, 0, 6, {1, 2, 3, 4, 5, 6}},
        {11, {}, 0, 6, {1, 2, 3, 4, 5, 6}},
    };
    RegisterStandInScreens();  // the pending introductions wait for their screens, as in the full game
    StartApp();
    for (const Case& c : cases) {
        DataManager::UserProgress()->SetRecoveredTotalGames(c.total);
        tutorial()->currentTutorialStep = c.stepBefore;
        tutorial()->tutorialsCompletedList = c.completedBefore;
        tutorial()->SaveData();
        RestartApp();
        EXPECT_EQ(tutorial()->currentTutorialStep, c.step) << c.total;
        EXPECT_EQ(tutorial()->tutorialsCompletedList, c.completed) << c.total;
    }
}

TEST_F(TutorialProgressionTest, ARecoveryTakesTheStateOfItsGamesWon) {
    struct Case {
        int32_t gamesWon;
        int32_t step;
        Ids completed;
    };
    const Case cases[] = {
        {-3, 0, {}},
        {0, 0, {}},
        {2, 2, {1, 2}},
        {3, 3, {1, 2, 3}},
        {7, 4, {1, 2, 3, 4}},
        {9, 5, {1, 2, 3, 4, 5}},
        {25, 6, {1, 2, 3, 4, 5, 6}},
    };
    StartApp();
    for (const Case& c : cases) {
        tutorial()->currentTutorialStep = 4;
        tutorial()->SaveData();
        DataManager::DeleteFilesForAccountRecover();
        tutorial()->InitTutorialsByRecover(c.gamesWon);
        EXPECT_EQ(tutorial()->currentTutorialStep, c.step) << c.gamesWon;
        EXPECT_EQ(tutorial()->tutorialsCompletedList, c.completed) << c.gamesWon;
        EXPECT_EQ(tutorial()->dailyGiftTutoCompleted, c.gamesWon > 0) << c.gamesWon;
        DataManager::UserProgress()->SetRecoveredTotalGames(std::max(c.gamesWon, 0));
        RestartApp();
        EXPECT_EQ(tutorial()->currentTutorialStep, c.step) << c.gamesWon << " after a restart";
    }
}

TEST_F(TutorialProgressionTest, TheStoreKeepsItsFileKeysInOrder) {
    StartApp();
    tutorial()->currentTutorialStep = 2;
    tutorial()->tutorialsCompletedList = {1};
    tutorial()->tutorialStepToShow = S::RemoveAds;
    tutorial()->SaveData();
    EXPECT_EQ(testing::ReadText(StoreFolder() / "TutorialSO.zqgl.dev"),
              R"({"currentTutorialStep":2,"tutorialsCompletedList":[1],"tutorialStepToShow":3,)"
              R"("dailyGiftTutoCompleted":false,"_lightningModeTutoShown":false})");
}

}  // namespace
}  // namespace gridlark
