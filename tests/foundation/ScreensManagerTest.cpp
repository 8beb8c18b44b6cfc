/*
 * Opens and closes screens through ScreensManager and checks which are open, what the queue holds
 * and which group mode the main UI is in. ShowScreen() puts an entry on top and
 * CloseCurrentScreen() takes it off; a full screen hides the one beneath, an overlay leaves it
 * visible. The mode follows the screen that a close brings back. The fixture's screens count their
 * openings, which tells a real opening from being shown again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/LoadOverlayScreenController.h"
#include "support/LogCapture.h"
#include "tests/foundation/ScreenStackFixture.h"

namespace gridlark {
namespace {

using N = E_ScreenName;
using testing::CountingScreen;
using M = E_UIGroupMode;

class ScreensManagerTest : public testing::ScreenStackFixture {};

TEST_F(ScreensManagerTest, EveryScreenStartsHiddenAndUntouchable) {
    for (auto [name, type] : kScreens) {
        CountingScreen* screen = Screen(name);
        // GetScreen() finds a screen that was never shown, so it exists from the start and is
        // merely hidden.
        ASSERT_NE(screen, nullptr) << ScreenNameText(name);
        EXPECT_FALSE(screen->IsScreenOpen());
        EXPECT_FALSE(screen->screenObject->activeSelf());
        EXPECT_TRUE(screen->CanBackButtonCloseScreen());
        EXPECT_EQ(screen->screenType, type);
    }
    EXPECT_TRUE(screens->AreAllScreensClosed());
}

TEST_F(ScreensManagerTest, FullOverFullHidesTheLowerOneAndShowsItAgainAsItWasLeft) {
    screens->ShowScreen(N::Settings);
    screens->ShowScreen(N::Shop);
    EXPECT_FALSE(IsOpen(N::Settings));
    EXPECT_TRUE(IsOpen(N::Shop));
    EXPECT_EQ(Mode(), M::Other);
    EXPECT_TRUE(screens->IsPlayerAtScreen(N::Shop));
    EXPECT_TRUE(screens->IsScreenAtQueue(N::Settings));

    // Opening the two screens left the mode at Other, so without this change the check after the
    // close would prove nothing.
    mainUi->ChangeGroupMode(M::Dashboard);  // whatever set it meanwhile, the close sets Other again
    screens->CloseCurrentScreen();
    EXPECT_TRUE(IsOpen(N::Settings));
    EXPECT_FALSE(IsOpen(N::Shop));
    EXPECT_EQ(Screen(N::Settings)->opened, 1) << "shown again without its opening logic";
    EXPECT_EQ(screens->CurrentScreen(), Screen(N::Settings));
    EXPECT_EQ(Mode(), M::Other);
}

TEST_F(ScreensManagerTest, AnOverlayLeavesTheScreenBeneathAndTheModeAlone) {
    screens->ShowScreen(N::Game);
    ASSERT_EQ(Mode(), M::Other) << "a full screen sets Other after its own opening logic";
    // The game screen has set Game and the manager has set Other over it, so Game is set by hand
    // to see whether the overlay touches it.
    mainUi->ChangeGroupMode(M::Game);
    screens->ShowScreen(N::GameOver);
    EXPECT_TRUE(IsOpen(N::Game));
    EXPECT_TRUE(IsOpen(N::GameOver));
    EXPECT_EQ(Mode(), M::Game);
    // Back on the game screen the game's mode holds, though the game screen was never hidden.
    screens->CloseCurrentScreen();
    EXPECT_EQ(Mode(), M::Game);
    EXPECT_EQ(Screen(N::Game)->opened, 1);
}

TEST_F(ScreensManagerTest, ReturningToTheGameOrOverTheBoostersOfferSetsTheGameMode) {
    struct Case {
        const char* name;
        // From the bottom of the stack to the top; the last one is closed.
        std::vector<N> opened;
        M afterClose;
    };
    // The screen that comes to the top decides: Game or RaForBoosters gives the Game mode, another
    // screen gives Other, and an empty stack gives Dashboard. In the third row Shop closes over
    // RaForBoosters, so the result is Game.
    const Case cases[] = {
        {"full screen over the hidden game", {N::Game, N::Settings}, M::Game},
        {"pop-up over the game", {N::Game, N::Popup_NoInternet}, M::Game},
        {"full screen with the boosters offer beneath", {N::Game, N::RaForBoosters, N::Shop}, M::Game},
        {"pop-up over the boosters offer", {N::Game, N::RaForBoosters, N::Popup_NoInternet}, M::Game},
        {"full screen over a full screen", {N::Settings, N::Shop}, M::Other},
        {"pop-up over a full screen", {N::Settings, N::Popup_NoInternet}, M::Other},
        {"last screen", {N::Settings}, M::Dashboard},
    };
    for (const Case& c : cases) {
        // Clears what the case before left open, which would otherwise lie beneath this one and
        // spoil the last row.
        screens->CloseAllScreens();
        for (N name : c.opened) screens->ShowScreen(name);
        // Starting from Game, the last three rows pass only if the close itself changes the mode.
        mainUi->ChangeGroupMode(M::Game);
        screens->CloseCurrentScreen();
        EXPECT_EQ(Mode(), c.afterClose) << c.name;
    }
}

TEST_F(ScreensManagerTest, TheSameScreenTwiceStaysOpenAndClosesOneEntryAtATime) {
    for (N name : {N::Settings, N::Game}) {
        screens->CloseAllScreens();
        screens->ShowScreen(name);
        screens->ShowScreen(name);
        // Both entries stand for the same screen object, so the queue counts openings and not
        // different screens.
        EXPECT_EQ(screens->QueuedScreens().size(), 2u);
        EXPECT_TRUE(IsOpen(name)) << "a full screen on top of itself is not hidden";
        EXPECT_EQ(Screen(name)->opened, 2) << "its opening logic ran again";

        screens->CloseCurrentScreen();
        // The entry left beneath is the same object, so closing the upper one must not leave it
        // hidden.
        EXPECT_TRUE(IsOpen(name));
        EXPECT_EQ(screens->QueuedScreens().size(), 1u);
        screens->CloseCurrentScreen();
        EXPECT_FALSE(IsOpen(name));
        EXPECT_EQ(Mode(), M::Dashboard);
    }
}

TEST_F(ScreensManagerTest, ClosingTheLastScreenKeepsItAsTheCurrentOne) {
    screens->ShowScreen(N::Leaderboards);
    screens->ShowScreen(N::Profile);
    screens->CloseCurrentScreen();
    screens->CloseCurrentScreen();
    EXPECT_TRUE(screens->AreAllScreensClosed());
    EXPECT_EQ(Mode(), M::Dashboard);
    // CurrentScreen() still points at the last screen closed, so it does not tell whether anything
    // is open. Use AreAllScreensClosed() or IsPlayerAtScreen() for that.
    EXPECT_EQ(screens->CurrentScreen(), Screen(N::Leaderboards));
    EXPECT_FALSE(screens->IsPlayerAtScreen(N::Leaderboards)) << "the stack is empty";
    screens->CloseCurrentScreen();  // nothing to close
    EXPECT_EQ(Mode(), M::Dashboard);
}

TEST_F(ScreensManagerTest, NamesOfOneScreenRunTheirPreStepAndAnswerByTheCachedName) {
    std::vector<std::string> keys;
    // The hook is static and this function holds a reference to the local keys, so it is taken out
    // again before the test ends.
    ScreensManager::SetCustomKey = [&](std::string_view p_key, std::string_view p_value) {
        keys.push_back(std::string(p_key) + "=" + std::string(p_value));
    };
    screens->ShowScreen(N::TrophiesAwards);
    ScreensManager::SetCustomKey = nullptr;
    EXPECT_EQ(keys, std::vector<std::string>{"ScreenOpen=TrophiesAwards"}) << "the name it was opened by";
    EXPECT_EQ(awardsPreSteps, 1);
    // TrophiesAwards is an alias of Profile and gives the same object, which answers to its cached
    // name Profile only. Hence the two queries by the alias below are false although the screen is
    // open.
    EXPECT_EQ(Screen(N::TrophiesAwards), Screen(N::Profile));
    EXPECT_TRUE(IsOpen(N::Profile));
    EXPECT_FALSE(screens->IsPlayerAtScreen(N::TrophiesAwards));
    EXPECT_TRUE(screens->IsPlayerAtScreen(N::Profile));
    EXPECT_FALSE(screens->IsScreenAtQueue(N::TrophiesAwards));
}

TEST_F(ScreensManagerTest, AHiddenClubOverviewOpensAfreshAsTheOnlyScreen) {
    screens->ShowScreen(N::Settings);
    screens->ShowScreen(N::ClubOverview);
    screens->ShowScreen(N::Shop);
    // Closing Shop uncovers ClubOverview. Unlike Settings in the test of two full screens, it runs
    // its opening logic a second time, and the Settings entry beneath it is dropped.
    screens->CloseCurrentScreen();
    EXPECT_EQ(screens->OpenScreens(), std::vector<N>{N::ClubOverview});
    EXPECT_EQ(Screen(N::ClubOverview)->opened, 2);
    EXPECT_TRUE(IsOpen(N::ClubOverview));
    EXPECT_FALSE(IsOpen(N::Settings));
}

TEST_F(ScreensManagerTest, NamesWithoutAScreenAreReportedAndChangeNothing) {
    testing::LogCapture log;
    screens->ShowScreen(N::Settings);
    // Opening Settings left the mode at Other. With Game set, a failed request that touched the
    // mode would show.
    mainUi->ChangeGroupMode(M::Game);
    // Aliases that lead to no builder, even in a circle, lead to no screen.
    ScreenCatalog::RegisterAlias(N::Popup_AppleRevoke, N::Popup_GoogleRevoke);
    ScreenCatalog::RegisterAlias(N::Popup_GoogleRevoke, N::Popup_AppleRevoke);
    // The load overlay is among the refused names because it is not opened by name but through
    // ActivateGameLoadOverlay().
    for (N name : {N::None, N::LoadOverlay, N::DailyGift, N::Popup_AppleRevoke}) screens->ShowScreen(name);
    EXPECT_EQ(screens->OpenScreens(), std::vector<N>{N::Settings});
    EXPECT_EQ(screens->CurrentScreen(), Screen(N::Settings));
    EXPECT_EQ(Mode(), M::Game);
    EXPECT_TRUE(log.Contains("No screen registered for DailyGift"));
}

TEST_F(ScreensManagerTest, ClosingSeveralOrHidingTheLowerScreens) {
    for (N name : {N::Settings, N::Popup_NoInternet, N::Shop}) screens->ShowScreen(name);
    // A count of zero or less closes nothing.
    screens->CloseQueuedScreens(0);
    screens->CloseQueuedScreens(-2);
    EXPECT_EQ(screens->QueuedScreens().size(), 3u);
    // Hides what lies beneath the top screen but keeps its entries, so the queue still holds
    // three.
    screens->HideQueuedScreens();
    EXPECT_FALSE(IsOpen(N::Settings));
    EXPECT_FALSE(IsOpen(N::Popup_NoInternet));
    EXPECT_TRUE(IsOpen(N::Shop));
    EXPECT_EQ(screens->QueuedScreens().size(), 3u);
    // A count beyond the three entries simply empties the stack.
    screens->CloseQueuedScreens(10);
    EXPECT_TRUE(screens->AreAllScreensClosed());
    EXPECT_EQ(Mode(), M::Dashboard);
}

TEST_F(ScreensManagerTest, TheTopScreenTakesTheTaps) {
    screens->ShowScreen(N::Game);
    screens->ShowScreen(N::GameOver);
    app.RunFrames(1);
    // Each test screen has an image stretched over its content, so this point hits whichever
    // screen is on top. The hit is a child of the screen, hence IsChildOf().
    GameObject* hit = app.events().Raycast({540, 960});
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->IsChildOf(Screen(N::GameOver)->gameObject()));
    screens->CloseCurrentScreen();
    app.RunFrames(1);
    hit = app.events().Raycast({540, 960});
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->IsChildOf(Screen(N::Game)->gameObject()));
    // The screens hang under the master canvas, whose block reaches them.
    MasterCanvasManager::Instance->BlockInteraction(true);
    app.RunFrames(1);
    EXPECT_EQ(app.events().Raycast({540, 960}), nullptr);
}

TEST_F(ScreensManagerTest, TheLoadOverlayShowsOutsideTheStack) {
    screens->ShowScreen(N::Settings);
    screens->ActivateGameLoadOverlay(true);
    EXPECT_TRUE(screens->IsGameLoadOverlayShown());
    // The one entry is Settings; the overlay adds none.
    EXPECT_EQ(screens->QueuedScreens().size(), 1u);
    app.RunFrames(1);
    GameObject* hit = app.events().Raycast({540, 960});
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->IsChildOf(screens->GameLoadOverlay->gameObject())) << "it takes every touch";
    screens->ActivateGameLoadOverlay(false);
    EXPECT_FALSE(screens->IsGameLoadOverlayShown());
}

TEST_F(ScreensManagerTest, AnimatedOpenAndCloseFadeTheWholeScreen) {
    CountingScreen* shop = Screen(N::Shop);
    auto* group = shop->GetComponent<platform::CanvasGroup>();
    // Called on the screen itself and not through the manager, so the stack plays no part here.
    shop->AnimateScreen(true);
    EXPECT_FALSE(shop->IsScreenOpen()) << "it opens when the fade starts";
    app.RunFrames(2);
    EXPECT_TRUE(shop->IsScreenOpen());
    EXPECT_LT(group->alpha(), 1);
    app.Advance(0.25);
    EXPECT_EQ(group->alpha(), 1);
    shop->AnimateScreen(false);
    // At 0.1 s the fade out is still running and the screen counts as open. It closes once the
    // fade is done, by 0.25 s.
    app.Advance(0.1);
    EXPECT_TRUE(shop->IsScreenOpen());
    app.Advance(0.15);
    EXPECT_FALSE(shop->IsScreenOpen());
    EXPECT_FALSE(shop->screenObject->activeSelf());
}

}  // namespace
}  // namespace gridlark
