/*
 * Runs the whole game frame by frame from the first scene through loading to the dashboard, and
 * checks what survives scene changes, the one-second tick, the time spent away and the dashboard's
 * entry action. Frames drive the game's timers, while time away comes from moving the wall clock
 * during a pause. Most results are read from static instances, stored preferences and captured log
 * lines. A second fixture checks the queue that brings actions from other threads into a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "app/GameApp.h"
#include "events/DailyStreakCounterSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/DateTimeUtils.h"
#include "foundation/EventExecutor.h"
#include "foundation/GameManager.h"
#include "foundation/LocalizationManager.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreenFrame.h"
#include "foundation/ScreensManager.h"
#include "foundation/SettingsSO.h"
#include "foundation/SoftCloseManager.h"
#include "menus/DashboardSceneManager.h"
#include "menus/MainUIGroupsManager.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/render/Screen.h"
#include "platform/storage/Prefs.h"
#include "services/ApiManager.h"
#include "services/UserAuthRegisterAPI.h"
#include "services/UserDataSO.h"
#include "support/LogCapture.h"
#include "support/NetworkFrames.h"
#include "support/QueuedRequests.h"
#include "tests/foundation/FoundationFixture.h"

namespace gridlark {
namespace {

using platform::Prefs;
using platform::TimeSpan;

class GameScenesTest : public testing::FoundationFixture {
  protected:
    // The scenes are registered first and nothing is loaded yet, so a test can still write store
    // files or preferences before it loads Scene_Init.
    GameScenesTest() {
        BuildGame(engine().scenes());
        // The dashboard's entry pop-ups come with their subsystems; plain screens stand in for them.
        for (E_ScreenName name :
             {E_ScreenName::DailyStreakCounterRecover, E_ScreenName::Popup_InviteFriendsClaimReward}) {
            // The name is captured by value because the builder runs long after the loop variable
            // is gone.
            ScreenCatalog::Register(name, [name](platform::GameObject* p_parent) {
                return BuildPlainScreen(p_parent, name, E_ScreenType::Overlay);
            });
        }
    }
    // Each run of the dashboard's entry action writes one "[PUSH]" line.
    size_t EntryActions() const { return log.Count("[PUSH]"); }
    // Counts reports waiting to be sent. Tests compare the number before and after an action.
    static size_t ABTestReports() { return testing::QueuedRequests(E_WssEndPoint::ab_test).size(); }
    const std::string& Scene() { return engine().scenes().ActiveSceneName(); }
    // Frames until the scene is active; false after p_limit frames.
    bool RunUntilScene(const std::string& p_scene, int p_limit = 600) {
        // The scene is checked before each frame, so a scene that is already active costs no
        // frame. 600 frames are about ten seconds of game time.
        for (int i = 0; i < p_limit && Scene() != p_scene; ++i) engine().Frame();
        return Scene() == p_scene;
    }
    // Leaves the game on a dashboard whose entry action has run once. A failed ASSERT in here ends
    // only this helper, not the test that called it.
    void StartGame() {
        engine().scenes().LoadScene("Scene_Init");
        ASSERT_TRUE(RunUntilScene("Scene_Dashboard"));
        engine().Frame();  // the dashboard's first frame starts its components
    }
    SoftCloseManager& softClose() { return *GameManager::Instance->GetComponent<SoftCloseManager>(); }
    // The pause must come before the clock moves, since it stores the time that the resume
    // measures from. No frame runs in between, so the absence passes in wall time only and the
    // game's timers do not advance.
    void AwayFor(TimeSpan p_span) {
        engine().SetApplicationPaused(true);
        clock().AdvanceWall(p_span);
        engine().SetApplicationPaused(false);
        engine().Frame();  // the resume waits one frame
    }

    ~GameScenesTest() override { ScreenCatalog::Clear(); }

    // Members are built before the constructor's body runs, so the lines written while the game is
    // built are captured too.
    testing::LogCapture log;
};

TEST_F(GameScenesTest, ScenesStartInOrderWithTheKeptObjectsFirst) {
    engine().scenes().LoadScene("Scene_Init");
    EXPECT_EQ(Scene(), "Scene_Init");
    ASSERT_NE(DataManager::Instance, nullptr);
    ASSERT_NE(GameManager::Instance, nullptr);
    // Kept to compare at the end: the same address after two scene changes shows that the registry
    // was carried over and not built again.
    DataManager* registry = DataManager::Instance;
    engine().Frame();
    EXPECT_EQ(Scene(), "Scene_Loading") << "the first scene hands over at the end of its first frame";
    EXPECT_EQ(DataManager::UserData()->CurrentSession(), 1) << "the app start is counted";
    EXPECT_GT(ABTestReports(), 0u) << "a new player's drawn experiments wait in the queue";
    EXPECT_NE(DataManager::ABTest()->LineBoxFillAnims(), AB_LineBoxFillAnims::None) << "a new player drew";
    EXPECT_TRUE(std::filesystem::exists(StoreFolder() / "ABTestSO.zqgl.dev"));

    // Nothing listens on the backend's port: once the refused connection is reported, which takes no game
    // time, the dashboard loads three frames and one second later.
    engine().RunFrames(2);
    // The refusal arrives in real time on the network side, so this waits up to five real seconds
    // for it rather than counting frames.
    ASSERT_TRUE(testing::FramesUntil(
        engine(), clock(), [] { return !ApiManager::UserAuthRegister()->IsReconnecting(); },
        std::chrono::seconds(5)));
    // After these three frames the one-second wait is still to come, so the loading scene must be
    // active. The 0.05 seconds added to it below allow for a few frames of rounding.
    engine().RunFrames(3);
    EXPECT_EQ(Scene(), "Scene_Loading");
    RunSeconds(1.05);
    EXPECT_EQ(Scene(), "Scene_Dashboard");
    engine().Frame();
    EXPECT_EQ(EntryActions(), 1u);
    EXPECT_EQ(DataManager::Instance, registry);
    EXPECT_NE(DashboardSceneManager::Instance, nullptr);
    EXPECT_EQ(platform::Engine::Current().targetFrameRate, 60);
    EXPECT_TRUE(platform::Engine::Current().neverSleep);
}

TEST_F(GameScenesTest, RestartRunsTheLoadingSceneAgainWithTheSameObjects) {
    StartGame();
    GameManager* manager = GameManager::Instance;
    DataManager* registry = DataManager::Instance;
    // Taken before the restart, because the reports of the first start are still in the queue and
    // must not double.
    const size_t reported = ABTestReports();
    GameManager::RestartGame();
    // The restart only asks for the scene; the change happens within the next frame.
    engine().Frame();
    EXPECT_EQ(Scene(), "Scene_Loading");
    ASSERT_TRUE(RunUntilScene("Scene_Dashboard"));
    engine().Frame();
    EXPECT_EQ(GameManager::Instance, manager);
    EXPECT_EQ(DataManager::Instance, registry);
    EXPECT_EQ(EntryActions(), 2u) << "the dashboard's entry action runs again";
    EXPECT_EQ(DataManager::UserData()->CurrentSession(), 1) << "no second app start is counted";
    EXPECT_EQ(ABTestReports(), reported)
        << "a player not yet registered does not queue the variants' reports still waiting again";
}

TEST_F(GameScenesTest, TheTickComesOnceASecondFromOneSecondAfterTheStart) {
    engine().scenes().LoadScene("Scene_Init");
    int ticks = 0;
    auto sub = GameManager::OnTimersUpdate.Subscribe([&] { ++ticks; });
    engine().Frame();  // the manager starts here
    // With the starting frame this makes 59 frames, just short of a second at sixty a second. The
    // two that follow cross it.
    engine().RunFrames(58);
    EXPECT_EQ(ticks, 0) << "nothing in the first second";
    engine().RunFrames(2);
    EXPECT_EQ(ticks, 1);
    RunSeconds(0.5);
    int lateTicks = 0;
    // Joins about half a second after the first tick. Were the timer started per subscriber, it
    // would have to wait a full second and would still be at zero after 0.55 seconds.
    auto late = GameManager::OnTimersUpdate.Subscribe([&] { ++lateTicks; });
    RunSeconds(0.55);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(lateTicks, 1) << "a later subscriber gets the running timer's next tick";

    engine().SetApplicationPaused(true);
    RunSeconds(3);
    EXPECT_EQ(ticks, 2) << "no ticks while the app is paused";
    engine().SetApplicationPaused(false);
    // One second gives one tick: those missed in the three paused seconds are not made up.
    RunSeconds(1);
    EXPECT_EQ(ticks, 3);
}

TEST_F(GameScenesTest, TabletIsAnAspectOfAtLeastSixTenths) {
    struct Case {
        int w, h;
        bool tablet;
    };
    // Width over height decides: 1080 / 1920 = 0.5625 is no tablet and 1536 / 2048 = 0.75 is one.
    // 600 / 1000 meets the limit exactly and counts, 599 / 1000 does not, and a height of 0 gives
    // false.
    for (const Case c : {Case{1080, 1920, false}, Case{1536, 2048, true}, Case{600, 1000, true},
                         Case{599, 1000, false}, Case{100, 0, false}}) {
        platform::Screen::SetSize(c.w, c.h);
        EXPECT_EQ(GameManager::IsTablet(), c.tablet) << c.w << "x" << c.h;
    }
    // The size is static too, so it is set to a phone's shape again for the tests that follow.
    platform::Screen::SetSize(540, 960);
}

TEST_F(GameScenesTest, APauseStoresItsTimeAndTellsFirst) {
    StartGame();
    int before = 0;
    // The stored time is read inside the handler, which proves that it is written before the event
    // and not just by the end of the pause.
    auto sub = SoftCloseManager::OnBeforeSoftClose.Subscribe([&] {
        ++before;
        EXPECT_EQ(Prefs::GetString("SoftCloseTimer"), DateTimeUtils::DateToString(clock().UtcNow()));
    });
    engine().SetApplicationPaused(true);
    EXPECT_EQ(before, 1);
    // Reads the preferences from disk again. A time held only in memory would be lost if the
    // system ended the paused app.
    Prefs::Reload();
    EXPECT_TRUE(Prefs::HasKey("SoftCloseTimer")) << "the pause time is on the disk";
}

TEST_F(GameScenesTest, ThirtyMinutesAwayReturnToTheDashboard) {
    StartGame();
    ScreensManager& screens = *ScreensManager::Instance;
    // Start in game mode with a screen open, so that the return to the dashboard has something to
    // change and to close.
    MainUIGroupsManager::Instance->ChangeGroupMode(E_UIGroupMode::Game);
    screens.ShowScreen(E_ScreenName::DailyStreakCounterRecover);
    std::vector<size_t> openAtAfterEvent;
    // Notes how many screens are open at the moment of the event, which a check after the resume
    // could no longer tell.
    auto sub = SoftCloseManager::OnAfterSoftClose.Subscribe(
        [&] { openAtAfterEvent.push_back(screens.OpenScreens().size()); });

    // One second short of the limit. Minutes are counted whole, so 29:59 gives 29 and the screen
    // stays open.
    AwayFor(TimeSpan::FromSeconds(29 * 60 + 59));
    EXPECT_EQ(SoftCloseManager::SoftCloseMinutes(), 29);
    EXPECT_FALSE(screens.IsGameLoadOverlayShown());
    EXPECT_EQ(screens.OpenScreens().size(), 1u);
    EXPECT_EQ(EntryActions(), 1u);

    // Exactly thirty minutes already counts as a long absence.
    AwayFor(TimeSpan::FromMinutes(30));
    EXPECT_EQ(SoftCloseManager::SoftCloseMinutes(), 30);
    // Two entries, since the event also comes after the short absence. The second 1 shows that the
    // screen was still open when the event was raised.
    EXPECT_EQ(openAtAfterEvent, (std::vector<size_t>{1, 1}))
        << "the after-event comes before the screens close";
    EXPECT_TRUE(screens.IsGameLoadOverlayShown());
    EXPECT_TRUE(screens.OpenScreens().empty());
    // The overlay stays for about a second: still there after 0.5 seconds, gone after 1.05.
    RunSeconds(0.5);
    EXPECT_TRUE(screens.IsGameLoadOverlayShown());
    RunSeconds(0.55);
    EXPECT_FALSE(screens.IsGameLoadOverlayShown());
    EXPECT_EQ(MainUIGroupsManager::Instance->GroupMode(), E_UIGroupMode::Dashboard);
    EXPECT_EQ(EntryActions(), 2u);
}

TEST_F(GameScenesTest, TheLoadingSceneRaisesTheEventsButShowsNoOverlay) {
    engine().scenes().LoadScene("Scene_Init");
    engine().Frame();
    ASSERT_EQ(Scene(), "Scene_Loading");
    // A screens manager is created by hand so that there is an overlay whose state can be checked
    // in this scene.
    auto* screens = platform::GameObject::Create("Screens")->AddComponent<ScreensManager>();
    int after = 0;
    auto sub = SoftCloseManager::OnAfterSoftClose.Subscribe([&] { ++after; });
    AwayFor(TimeSpan::FromMinutes(45));
    EXPECT_EQ(Scene(), "Scene_Loading");
    EXPECT_EQ(after, 1);
    EXPECT_EQ(SoftCloseManager::SoftCloseMinutes(), 45);
    RunSeconds(0.5);
    EXPECT_FALSE(screens->IsGameLoadOverlayShown());
}

TEST_F(GameScenesTest, AResumeWithoutAStoredPauseCountsNoTime) {
    Prefs::SetString("SoftCloseTimer", "2020-01-01 00:00:00");  // left by an earlier run
    StartGame();
    // A resume without a pause in this run. The text from 2020 is still stored and would count as
    // years away if it were used.
    softClose().OnApplicationPause(false);
    engine().Frame();
    EXPECT_EQ(SoftCloseManager::SoftCloseMinutes(), 0);

    engine().SetApplicationPaused(true);
    // Written after the pause, because the pause stores its own time over whatever is there. The
    // two hours that follow would pass the limit if any time were counted.
    Prefs::SetString("SoftCloseTimer", "not a date");
    clock().AdvanceWall(TimeSpan::FromHours(2));
    engine().SetApplicationPaused(false);
    engine().Frame();
    EXPECT_EQ(SoftCloseManager::SoftCloseMinutes(), 0);
    EXPECT_TRUE(log.Contains("is no date"));
    EXPECT_FALSE(ScreensManager::Instance->IsGameLoadOverlayShown());
}

TEST_F(GameScenesTest, TheEntryActionOpensTheStreakRecoveryWhenTheStreakIsLost) {
    // A three-day streak last counted three days ago is lost. (No invited friend has a reward yet: the
    // invite list comes with the invite features.)
    const platform::DateTime counted = clock().Now().Date() - TimeSpan::FromDays(3);
    // The file must be there before Scene_Init loads, as the registry reads the stores when it
    // starts.
    testing::WriteText(
        StoreFolder() / "DailyStreakCounterSO.zqgl.dev",
        fmt::format(R"({{"_streakAmount":3,"_lastStreakDate":{{"_day":{},"_month":{},"_year":{}}}}})",
                    counted.Day(), counted.Month(), counted.Year()));
    engine().scenes().LoadScene("Scene_Init");
    engine().Frame();
    ASSERT_TRUE(DataManager::DailyStreakCounter()->IsStreakLost());
    // The group is forced once the stores are loaded and before the dashboard appears, since the
    // entry action reads it there.
    DataManager::ABTest()->ForceAB(78, "B");
    ASSERT_TRUE(RunUntilScene("Scene_Dashboard"));
    engine().Frame();
    ScreensManager& screens = *ScreensManager::Instance;
    EXPECT_EQ(screens.OpenScreens(), std::vector<E_ScreenName>{E_ScreenName::DailyStreakCounterRecover});

    // All screens are closed before each run so that one left from the previous group cannot
    // count. Group A must then leave the list empty, and C, like B above, must fill it.
    for (const char* group : {"A", "C"}) {
        screens.CloseAllScreens();
        DataManager::ABTest()->ForceAB(78, group);
        DashboardSceneManager::Instance->StartSceneAction();
        EXPECT_EQ(screens.OpenScreens().empty(), std::string(group) == "A")
            << "the control group never sees the recovery; group " << group;
    }
}

TEST_F(GameScenesTest, TheEntryActionSaysWhetherPushMessagesWereEnabled) {
    StartGame();
    EXPECT_TRUE(log.Contains("[PUSH] Analytics ready; push messages left off"));
    // The setting starts switched off, so one switch turns it on. The entry action reads it on
    // each run and needs no new scene.
    DataManager::Settings()->SwitchPushNotifications();
    DashboardSceneManager::Instance->StartSceneAction();
    EXPECT_TRUE(log.Contains("[PUSH] Analytics ready; push messages enabled"));
}

TEST_F(GameScenesTest, AnOfflineStartDoesNotRefreshTheLanguage) {
    std::vector<std::string> urls;
    engine().scenes().LoadScene("Scene_Init");
    // The manager exists only after Scene_Init has loaded. The replacement notes the address and
    // never completes, so no request leaves the test.
    LocalizationManager::Instance->SetFetch(
        [&](std::string p_url, platform::HttpClient::Completion) { urls.push_back(std::move(p_url)); });
    ASSERT_TRUE(RunUntilScene("Scene_Dashboard"));
    EXPECT_TRUE(urls.empty());
}

// Needs neither the game nor the registry: one object with the executor and the engine's frames
// are enough.
class EventExecutorTest : public testing::FoundationFixture {
  protected:
    EventExecutorTest() {
        executor = platform::GameObject::Create("Executor")->AddComponent<EventExecutor>();
    }
    // Not owned here: the engine holds the component, and a test may destroy its object.
    EventExecutor* executor = nullptr;
};

TEST_F(EventExecutorTest, ActionsFromAWorkerRunInOrderInTheNextFrame) {
    std::vector<int> ran;
    std::thread worker([&] {
        // The index is captured by value, as each action runs after the loop has moved on. The
        // worker only queues; the list is written in the main thread's frame.
        for (int i = 0; i < 10; ++i) EventExecutor::ExecuteInUpdate([&ran, i] { ran.push_back(i); });
    });
    // Joined before the checks, so all ten actions are queued and the empty list shows that none
    // ran on the worker.
    worker.join();
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(executor->IsQueueEmpty());
    EXPECT_EQ(engine().SecondsUntilWork(), 0) << "the worker's actions wake the sleeping loop";
    engine().Frame();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(executor->IsQueueEmpty());
}

// An action queued during the pass goes to the end of the queue, and the pass goes on until the
// queue is empty. So "nested" runs after "second" but in the same frame.
TEST_F(EventExecutorTest, AnActionQueuedByAnActionRunsInTheSamePass) {
    std::vector<std::string> ran;
    EventExecutor::ExecuteInUpdate([&] {
        ran.push_back("first");
        EventExecutor::ExecuteInUpdate([&] { ran.push_back("nested"); });
    });
    EventExecutor::ExecuteInUpdate([&] { ran.push_back("second"); });
    engine().Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "nested"}));
}

TEST_F(EventExecutorTest, AFailingActionLeavesTheRestForTheNextFrame) {
    testing::LogCapture log;
    std::vector<int> ran;
    EventExecutor::ExecuteInUpdate([&] { ran.push_back(1); });
    EventExecutor::ExecuteInUpdate([] { throw std::runtime_error("ad callback broke"); });
    EventExecutor::ExecuteInUpdate([&] { ran.push_back(3); });
    // The first action runs, the second throws and ends the pass, and the third stays queued. The
    // error is logged and does not leave the frame.
    engine().Frame();
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_FALSE(executor->IsQueueEmpty());
    EXPECT_TRUE(log.Contains("ad callback broke"));
    EXPECT_EQ(engine().SecondsUntilWork(), 0) << "the rest keeps the loop awake";
    engine().Frame();
    // The failed action was taken off the queue before it ran and is not tried again; only the
    // third is left to run.
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_TRUE(executor->IsQueueEmpty());
}

TEST_F(EventExecutorTest, WithoutAnExecutorActionsStillReachTheMainThread) {
    platform::Destroy(executor->gameObject());
    // The instance pointer is cleared only once a frame has carried out the destruction.
    engine().Frame();
    ASSERT_EQ(EventExecutor::Instance.load(), nullptr);
    int ran = 0;
    // With no executor to hold it, the action must still run in the next frame and not be lost.
    EventExecutor::ExecuteInUpdate([&] { ++ran; });
    engine().Frame();
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace gridlark
