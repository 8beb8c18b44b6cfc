// A player's walk through the tutorial, one fake win of the developer panel at a time from 0 to 10 won
// games, with a board started after each: every introduction that shows and every item and button that
// the tutorial unlocks leads to a screen the game has. The panel's wins move the tutorial as solved
// boards do: the daily challenge introduction opens on the dashboard after the first, the remove-ads one
// over the next board; the clubs introduction waits on the dashboard and the bombs' over the next board.
// Without the club screens the clubs introduction completes unseen (said once) and the counter keeps its
// course.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdk/AdsService.h"
#include "platform/ui/InputField.h"
#include "support/LogCapture.h"
#include "tests/menus/MainUIFixture.h"

namespace gridlark {
namespace {

using N = E_ScreenName;
using S = E_TutorialStep;

class TutorialWalkTest : public testing::MainUIFixture {
  protected:
    struct Walked {
        std::vector<int32_t> steps;  // the counter after each total of won games, 0 to 10
        int buttonsOpened = 0;
    };

    // One easy win recorded through the developer panel, which is then closed again.
    void RecordOneFakeWin() {
        const std::string panel = "MasterCanvas/SafeArea/DevTools/Panel";
        ASSERT_TRUE(app().Click(Find("MasterCanvas/SafeArea/DashboardCenter/DevToolsButton")));
        Find(panel + "/Card/Scroll/Content/Wins/GamesInput")
            ->GetComponent<platform::InputField>()
            ->SetText("1");
        ASSERT_TRUE(app().Click(Find(panel + "/Card/Scroll/Content/Wins/RecordWins")));
        ASSERT_TRUE(app().Click(Find(panel + "/Card/Close")));
        app().RunFrames(3);
    }

    // The shop is left by its close button, and the free-coins offer after it by its own.
    void CloseTheShop() {
        const std::string screens = "MasterCanvas/SafeArea/Screens/";
        EXPECT_TRUE(app().Click(Find(screens + "ShopScreen/Content/Card/Close")));
        app().RunFrames(2);
        if (ScreensManager::Instance->IsPlayerAtScreen(N::AfterShop))
            EXPECT_TRUE(app().Click(Find(screens + "AfterShopScreen/Content/Card/Close")));
        app().RunFrames(2);
    }

    // Taps every item and top-bar button that shows; each must open its screen. Back by the Main item.
    int EachShownButtonOpensItsScreen(int32_t p_total) {
        struct Target {
            const char* path;
            N screen;
        };
        const Target targets[] = {
            {"BottomMenu/Items/Club", N::ClubJoinCreate},
            {"BottomMenu/Items/DailyChallenge", N::DailyChallenge},
            {"BottomMenu/Items/Ranking", N::Leaderboards},
            {"BottomMenu/Items/Statistics", N::Profile},
            {"TopBar/Coins/Shop", N::Shop},
            {"TopBar/Settings", N::Settings},
            {"TopBar/Profile/Avatar", N::Profile},
            {"TopBar/Features/Invite", N::FeatureInvite},
            {"TopBar/Features/MoreGames", N::FeatureMoreGames},
            {"TopBar/Features/SignIn", N::FeatureFacebookLogin},
        };
        int opened = 0;
        for (const Target& target : targets) {
            platform::GameObject* button = Find(std::string("MasterCanvas/SafeArea/") + target.path);
            if (!button->activeInHierarchy()) continue;
            EXPECT_TRUE(app().Click(button)) << target.path << " after " << p_total;
            app().RunFrames(2);
            if (target.screen == N::ClubJoinCreate) CloseTheClubPagesNoInternetPopUp();
            EXPECT_TRUE(ScreensManager::Instance->IsPlayerAtScreen(target.screen))
                << target.path << " after " << p_total;
            ++opened;
            if (target.screen == N::Shop) {
                CloseTheShop();
            } else if (ScreensManager::Instance->CurrentScreen()->screenType == E_ScreenType::Overlay) {
                app().PressBack();  // a pop-up (the invite) covers the bottom menu
            } else {
                EXPECT_TRUE(app().Click(ItemObject(E_MainMenu::Main)));
            }
            app().Advance(0.6);
            ReadIntroduction();
        }
        return opened;
    }

    Walked Walk() {
        platform::AdsService::Shared().outcomes.interstitialReady = false;  // boards one after another
        StartApp();
        Walked walked;
        for (int32_t total = 0; total <= 10; ++total) {
            if (total > 0) RecordOneFakeWin();
            ReadIntroduction();
            walked.buttonsOpened += EachShownButtonOpensItsScreen(total);
            StartNewGame();
            app().RunFrames(3);
            ReadIntroduction();
            app().Advance(0.6);  // the back key rests for a moment after the overlay closed
            app().PressBack();   // home, with the board saved
            app().Advance(0.6);
            ReadIntroduction();
            EXPECT_TRUE(ScreensManager::Instance->AreAllScreensClosed()) << "after " << total;
            walked.steps.push_back(tutorial()->currentTutorialStep);
        }
        return walked;
    }

    // The counter of a player with that many wins.
    const std::vector<int32_t> kCourse{0, 2, 2, 3, 4, 4, 4, 4, 5, 5, 6};
};

// The club screens ship with the game; the other feature screens stand in only in the test below.
TEST_F(TutorialWalkTest, WithoutTheOtherFeatureScreensTheClubsAndBombsIntroductionsShow) {
    testing::LogCapture log;
    const Walked walked = Walk();
    EXPECT_EQ(walked.steps, kCourse);
    EXPECT_EQ(introductionsSeen, (std::vector{S::dailyChallenge, S::RemoveAds, S::clubsIntro, S::bombIntro}))
        << "the bomb button is on every board";
    // Of the shell's buttons settings and the Statistics item (on every dashboard), the shop and the
    // daily item (from the first win), the invite, more games and sign-in (when the feature draw picks
    // them, each at most once a dashboard from step 3 on: the eight dashboards after wins 3 to 10), the
    // club item (from step 5 on: wins 8 to 10), the ranking item and the top bar's profile button (from
    // step 4 on: the seven dashboards after wins 4 to 10) have their screens.
    EXPECT_GE(walked.buttonsOpened, 11 + 10 + 11 + 7 + 7);
    EXPECT_LE(walked.buttonsOpened, 11 + 11 + 10 + 10 + 3 * 8 + 3 + 7 + 7);
    EXPECT_EQ(ShownItems(), (std::vector{E_MainMenu::Main, E_MainMenu::Club, E_MainMenu::DailyChallenge,
                                         E_MainMenu::Ranking, E_MainMenu::Statistics}));
    EXPECT_EQ(tutorial()->tutorialsCompletedList, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(log.Count("[Tutorial] The clubs introduction is not shown"), 0u);
}

TEST_F(TutorialWalkTest, WithTheFeatureScreensEveryIntroductionShowsOnItsWay) {
    RegisterStandInScreens();
    const Walked walked = Walk();
    EXPECT_EQ(walked.steps, kCourse);
    EXPECT_EQ(introductionsSeen, (std::vector{S::dailyChallenge, S::RemoveAds, S::clubsIntro, S::bombIntro}));
    EXPECT_GT(walked.buttonsOpened, 20) << "the shop, settings, items and profile, step by step";
    EXPECT_EQ(ShownItems(), (std::vector{E_MainMenu::Main, E_MainMenu::Club, E_MainMenu::DailyChallenge,
                                         E_MainMenu::Ranking, E_MainMenu::Statistics}));
}

}  // namespace
}  // namespace gridlark
