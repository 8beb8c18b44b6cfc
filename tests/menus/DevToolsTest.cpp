// The developer panel of a Development start, driven by taps through the shipped game: fake wins that
// the tutorial catches up with at the next dashboard load, a forced experiment, the wall clock's move,
// the win-streak switch, the ad debugger, the wipe and restart; and a production start without any of it.
#include <gtest/gtest.h>

#include <string>

#include "events/WinStreakEventSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/AppSettings.h"
#include "foundation/GameManager.h"
#include "foundation/MasterCanvasManager.h"
#include "menus/SettingsDevToolsManager.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "services/TutorialSO.h"
#include "services/UserInventorySO.h"
#include "services/UserProfileSO.h"
#include "services/UserProgressSO.h"
#include "support/QueuedRequests.h"
#include "support/ScreenBox.h"
#include "tests/board/GameScreenFixture.h"

namespace gridlark::testing {
namespace {

using platform::TimeSpan;

class DevToolsTest : public GameScreenFixture {
  protected:
    inline static const std::string kButton = "MasterCanvas/SafeArea/DashboardCenter/DevToolsButton";
    inline static const std::string kPanel = "MasterCanvas/SafeArea/DevTools/Panel";
    inline static const std::string kContent = kPanel + "/Card/Scroll/Content/";

    void OpenPanel() {
        ASSERT_TRUE(app().Click(Find(kButton)));
        ASSERT_TRUE(Find(kPanel)->activeInHierarchy());
    }
    void Type(const std::string& p_field, const std::string& p_text) {
        Find(kContent + p_field)->GetComponent<platform::InputField>()->SetText(p_text);
    }
    void Tap(const std::string& p_button) { ASSERT_TRUE(app().Click(Find(kContent + p_button))); }
    std::string TextOf(const std::string& p_line) {
        return Find(kContent + p_line + "/Text")->GetComponent<platform::Text>()->text();
    }
    void ToTheNextDashboard() {
        GameManager::RestartGame();
        for (int i = 0; i < 600 && Scene() != "Scene_Dashboard"; ++i) app().RunFrames(1);
        ASSERT_EQ(Scene(), "Scene_Dashboard");
        app().RunFrames(2);
    }
};

TEST_F(DevToolsTest, AProductionStartHasNeitherTheButtonNorThePanel) {
    StartApp();
    EXPECT_TRUE(Find(kButton)->activeInHierarchy()) << "a development start shows the button";
    EXPECT_FALSE(Find(kPanel)->activeInHierarchy()) << "and the panel waits closed";

    AppSettings::SetEnvironment(E_GameEnvironment::Production);
    RestartApp();
    EXPECT_EQ(app().engine().scenes().Find(kButton), nullptr);
    EXPECT_EQ(app().engine().scenes().Find("MasterCanvas/SafeArea/DevTools"), nullptr);
    EXPECT_TRUE(Find("MasterCanvas")->GetComponentsInChildren<SettingsDevToolsManager>(true).empty());
}

TEST_F(DevToolsTest, TenFakeWinsReachTheTenthWinsTutorialStepAtOnce) {
    StartApp();
    OpenPanel();
    Type("Wins/GamesInput", "10");
    Tap("Wins/RecordWins");
    UserProgressSO* progress = DataManager::UserProgress();
    EXPECT_EQ(progress->TotalCompletedGames(), 10);
    EXPECT_EQ(DataManager::Tutorial()->currentTutorialStep, 6) << "the step of a tenth win: bombs";
    EXPECT_EQ(TextOf("WinsMessage"), "10 wins recorded, 10 in all; tutorial step 6");
    const auto starts = QueuedRequests(E_WssEndPoint::level_start);
    const auto completes = QueuedRequests(E_WssEndPoint::level_complete);
    ASSERT_EQ(starts.size(), 10u);
    ASSERT_EQ(completes.size(), 10u);
    EXPECT_EQ(starts[0]["level"], "1");
    EXPECT_EQ(completes[0]["time"], "10");
    EXPECT_EQ(completes[0]["experience"], "25");
    EXPECT_EQ(completes[0]["mistakes"], "0");

    ToTheNextDashboard();
    EXPECT_EQ(DataManager::Tutorial()->currentTutorialStep, 6) << "and the next dashboard load agrees";
    EXPECT_TRUE(DataManager::Tutorial()->IsClubsUnlocked());
}

// The button stays clear of the top bar and the sidebars, also once the balance widens for the shop
// button and a large number.
TEST_F(DevToolsTest, TheButtonStaysClearOfTheBarAndTheSidebars) {
    StartApp();
    OpenPanel();
    Type("Wins/GamesInput", "10");
    Tap("Wins/RecordWins");
    ToTheNextDashboard();
    DataManager::UserInventory()->ModifyCoinsValue(9'000'000, true);
    app().Advance(3);
    ASSERT_TRUE(Find("MasterCanvas/SafeArea/TopBar/Coins/Shop")->activeInHierarchy());
    const ScreenBox button = ScreenBoxOf(Find(kButton));
    for (const char* other :
         {"TopBar/Coins", "TopBar/Settings", "TopBar/Features/Invite", "TopBar/Features/MoreGames",
          "TopBar/Features/SignIn", "TopBar/Profile/Avatar", "DashboardCenter/Emblem",
          "DashboardCenter/EventsSidebar/WinStreakSidebar/Button",
          "DashboardCenter/EventsSidebar/DailyGiftSidebar/Button"}) {
        platform::GameObject* object =
            app().engine().scenes().Find(std::string("MasterCanvas/SafeArea/") + other);
        if (!object || !object->activeInHierarchy()) continue;
        const ScreenBox box = ScreenBoxOf(object);
        const bool apart = box.right <= button.left || button.right <= box.left || box.bottom <= button.top ||
                           button.bottom <= box.top;
        EXPECT_TRUE(apart) << other;
    }
}

// A field left empty stands for its placeholder; the clock line keeps time while the panel is open.
TEST_F(DevToolsTest, EmptyFieldsTakeTheirPlaceholdersAndTheClockLineTicks) {
    StartApp();
    OpenPanel();
    Tap("Wins/RecordWins");
    EXPECT_EQ(DataManager::UserProgress()->TotalCompletedGames(), 10) << "the placeholder's 10";
    Tap("Clock/MoveClock");
    EXPECT_EQ(app().engine().clock().WallOffset(), TimeSpan(12, 0, 0)) << "the placeholder's 12h";
    Tap("ForceAB/ChangeAB");
    EXPECT_EQ(TextOf("ABMessage"), "AB #90 was set to group B");
    const std::string clockLine = TextOf("ClockState");
    app().Advance(2);
    EXPECT_NE(TextOf("ClockState"), clockLine) << "two seconds later";
    EXPECT_EQ(TextOf("ClockState").rfind("Clock +12h: ", 0), 0u);
}

TEST_F(DevToolsTest, TheGamesCountIsAWholeNumberAndZeroRecordsNothing) {
    StartApp();
    OpenPanel();
    for (const char* input : {"0", "ten", "-3", "2.5"}) {
        SCOPED_TRACE(input);
        Type("Wins/GamesInput", input);
        Tap("Wins/RecordWins");
        EXPECT_EQ(DataManager::UserProgress()->TotalCompletedGames(), 0);
        EXPECT_TRUE(QueuedRequests(E_WssEndPoint::level_start).empty());
    }
    EXPECT_EQ(TextOf("WinsMessage"), "Games needs a whole number from 0 to 1000, not \"2.5\"");
}

TEST_F(DevToolsTest, AForcedVariantShowsInItsLabelAtOnceAndIsReported) {
    StartApp();
    OpenPanel();
    const size_t reported = QueuedRequests(E_WssEndPoint::ab_test).size();
    Type("ForceAB/TestInput", "90");
    Type("ForceAB/GroupInput", "B");
    Tap("ForceAB/ChangeAB");
    EXPECT_EQ(TextOf("ABMessage"), "AB #90 was set to group B");
    EXPECT_EQ(DataManager::ABTest()->SudokuStreakCounter(), AB_SudokuStreakCounter::B_Active);
    EXPECT_EQ(TextOf("AB_15"), "<b>#90 > SudokuStreakCounter</b> : B_Active");
    EXPECT_EQ(QueuedRequests(E_WssEndPoint::ab_test).size(), reported + 1);
    EXPECT_EQ(TextOf("AB_0").rfind("<b>#71 > LineBoxFillAnims</b> : ", 0), 0u);
    EXPECT_NE(TextOf("AB_0"), "<b>#71 > LineBoxFillAnims</b> : None") << "a new player's draw shows";

    Type("ForceAB/TestInput", "ninety");
    Tap("ForceAB/ChangeAB");
    EXPECT_EQ(TextOf("ABMessage"), "AB # needs a whole number, not \"ninety\"");
    EXPECT_EQ(QueuedRequests(E_WssEndPoint::ab_test).size(), reported + 1);
}

TEST_F(DevToolsTest, TheClockButtonMovesTheWallClockAndNotTheFrameTime) {
    StartApp();
    OpenPanel();
    platform::Clock& clock = app().engine().clock();
    const platform::DateTime before = platform::Time::UtcNow();
    const double frameTime = platform::Time::time();
    Type("Clock/SpanInput", "12h");
    Tap("Clock/MoveClock");
    const TimeSpan moved = platform::Time::UtcNow() - before;
    EXPECT_GE(moved, TimeSpan(12, 0, 0));
    EXPECT_LT(moved, TimeSpan(12, 0, 1)) << "and a frame or two";
    EXPECT_LT(platform::Time::time() - frameTime, 1.0);
    EXPECT_EQ(TextOf("ClockState").rfind("Clock +12h: ", 0), 0u);
    Type("Clock/SpanInput", "-90m");
    Tap("Clock/MoveClock");
    EXPECT_EQ(clock.WallOffset(), TimeSpan(10, 30, 0));

    Type("Clock/SpanInput", "soon");
    Tap("Clock/MoveClock");
    EXPECT_EQ(clock.WallOffset(), TimeSpan(10, 30, 0));
    EXPECT_EQ(TextOf("ClockState"), "Clock: \"soon\" is no span such as 12h, 3d or -90m");
    Tap("Clock/ResetClock");
    EXPECT_EQ(clock.WallOffset(), TimeSpan::Zero());
}

TEST_F(DevToolsTest, TheWinStreakSwitchAndTheAdDebugger) {
    StartApp();
    OpenPanel();
    EXPECT_EQ(TextOf("WinStreakStatus/Pill"), "Status: <color=yellow> Active from XX:05-XX:25 </color>");
    Tap("WinStreak/ToggleWinStreak");
    EXPECT_TRUE(DataManager::WinStreakEvent()->IsEventAlwaysActive());
    EXPECT_EQ(TextOf("WinStreakStatus/Pill"), "Status: <color=green> Always active </color>");

    Tap("Other/AdsDebugger");
    platform::GameObject* debugger = platform::AdsService::Shared().DebuggerObject();
    ASSERT_NE(debugger, nullptr);
    ASSERT_TRUE(app().Click(debugger->Find("Close")));
    app().RunFrames(1);
    EXPECT_EQ(platform::AdsService::Shared().DebuggerObject(), nullptr);
}

TEST_F(DevToolsTest, TheWipeBlocksInputAndRestartsASecondLaterAsANewPlayer) {
    StartApp();
    OpenPanel();
    const std::string name = DataManager::UserProfile()->username;
    DataManager::UserProgress()->AddGameWon(E_SudokuType::normal, E_SudokuDifficulty::easy, 25);
    Tap("Other/RestartForNewAB");
    EXPECT_TRUE(MasterCanvasManager::Instance->IsInteractionBlocked());
    EXPECT_NE(DataManager::UserProfile()->username, name) << "a new random profile";
    app().Advance(0.9);
    EXPECT_EQ(Scene(), "Scene_Dashboard");
    app().Advance(0.2);
    EXPECT_NE(Scene(), "Scene_Dashboard") << "the restart a second later";
    for (int i = 0; i < 600 && Scene() != "Scene_Dashboard"; ++i) app().RunFrames(1);
    ASSERT_EQ(Scene(), "Scene_Dashboard");
    EXPECT_FALSE(MasterCanvasManager::Instance->IsInteractionBlocked());
}

}  // namespace
}  // namespace gridlark::testing
