/*
 * Drives the Android back key against a stack of screens on a simulated clock. A press goes to the
 * top screen, which may close, run its own action or refuse; with nothing open it brings up the
 * exit pop-up. A close or an action blocks the key for half a second, so the tests advance the
 * clock between presses to land just before or just after that limit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/LogCapture.h"
#include "tests/foundation/ScreenStackFixture.h"

namespace gridlark {
namespace {

using N = E_ScreenName;
using testing::CountingScreen;

class AndroidBackButtonManagerTest : public testing::ScreenStackFixture {
  protected:
    void Open(std::initializer_list<N> p_names) {
        for (N name : p_names) screens->ShowScreen(name);
    }
};

TEST_F(AndroidBackButtonManagerTest, WithNoScreenOpenItAsksToLeaveAndTheNextPressAnswers) {
    app.PressBack();
    EXPECT_EQ(screens->OpenScreens(), std::vector<N>{N::Popup_ExitGame});
    app.PressBack();  // no rest after opening the exit pop-up
    EXPECT_TRUE(screens->AreAllScreensClosed());
}

TEST_F(AndroidBackButtonManagerTest, OnePressClosesOneScreenAndTheKeyRestsHalfASecond) {
    Open({N::Settings, N::Shop, N::Popup_NoInternet});
    app.PressBack();
    // This press comes with no time passed, so it is swallowed and only the pop-up closes. The
    // clock then reaches 0.35 s, still blocked, and 0.55 s, free again.
    app.PressBack();
    EXPECT_EQ(screens->OpenScreens(), (std::vector<N>{N::Settings, N::Shop}));
    app.Advance(0.35);
    app.PressBack();
    EXPECT_EQ(screens->QueuedScreens().size(), 2u) << "still within half a second";
    app.Advance(0.2);
    app.PressBack();
    EXPECT_EQ(screens->OpenScreens(), std::vector<N>{N::Settings});
}

TEST_F(AndroidBackButtonManagerTest, EveryCloseFromAnyCallerBlocksTheKeyForHalfASecond) {
    Open({N::Settings, N::Shop});
    // The close comes from code and not from the key, yet it starts the same rest: 0.3 s is too
    // early, 0.55 s is enough.
    screens->CloseCurrentScreen();
    app.Advance(0.3);
    app.PressBack();
    EXPECT_EQ(screens->QueuedScreens().size(), 1u);
    app.Advance(0.25);
    app.PressBack();
    EXPECT_TRUE(screens->AreAllScreensClosed());
}

TEST_F(AndroidBackButtonManagerTest, TheTopScreenMayForbidTheKeyOrActInstead) {
    Open({N::Settings, N::Game});
    CountingScreen* game = Screen(N::Game);
    int actions = 0;
    game->OnBackButtonClose = [&] { ++actions; };
    app.PressBack();
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(screens->IsPlayerAtScreen(N::Game)) << "the action replaces the close";

    // The action counts as a handled press and starts a rest too, so the clock must pass it before
    // the refusal can be tested by itself.
    app.Advance(0.6);
    game->AllowBackKey(false);
    app.PressBack();
    EXPECT_EQ(actions, 1);
    game->AllowBackKey(true);
    app.PressBack();  // a forbidden press starts no rest
    EXPECT_EQ(actions, 2);

    app.Advance(0.6);
    game->OnBackButtonClose = [&] { screens->CloseCurrentScreen(); };
    app.PressBack();
    EXPECT_TRUE(screens->IsPlayerAtScreen(N::Settings));
}

TEST_F(AndroidBackButtonManagerTest, TheLatestTimedBlockDecides) {
    Open({N::Settings});
    back->BlockBackBehaviourByTime(2);
    app.Advance(0.1);
    // The shorter block replaces the 2 s one and does not add to it: set at 0.1 s, it ends at 0.6
    // s.
    back->BlockBackBehaviourByTime(0.5);
    app.Advance(0.45);
    app.PressBack();
    EXPECT_FALSE(screens->AreAllScreensClosed()) << "0.55 s: the second block still runs";
    app.Advance(0.1);
    app.PressBack();
    EXPECT_TRUE(screens->AreAllScreensClosed()) << "0.6 s after the first block the key works";
}

TEST_F(AndroidBackButtonManagerTest, TheSoftCloseMovesTheAppToTheBackground) {
    testing::LogCapture log;
    int moved = 0;
    AndroidBackButtonManager::MoveTaskToBack = [&] { ++moved; };
    AndroidBackButtonManager::AndroidSoftClose();
    // The hook is static and its lambda refers to a local variable, so it must be cleared before
    // the test returns.
    AndroidBackButtonManager::MoveTaskToBack = nullptr;
    EXPECT_EQ(moved, 1);
    EXPECT_TRUE(log.Contains("[AndroidBack] Moved task to Background"));
}

TEST_F(AndroidBackButtonManagerTest, WithoutAScreenStackTheKeyDoesNothing) {
    platform::Destroy(screens->gameObject());
    app.RunFrames(1);
    ASSERT_EQ(ScreensManager::Instance, nullptr);
    app.PressBack();  // must not crash or open anything
    SUCCEED();
}

}  // namespace
}  // namespace gridlark
