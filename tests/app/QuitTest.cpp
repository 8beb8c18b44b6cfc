// A stop signal or the window's close ends the shipped game from any screen at the loop's next turn: the
// signal wakes a sleeping loop, the game saves as for the background, and nothing waits on a frame.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "app/QuitRequest.h"
#include "board/GameOverScreenController.h"
#include "board/GameResultScreenController.h"
#include "foundation/StoreWriter.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/storage/Prefs.h"
#include "services/UserInventorySO.h"
#include "tests/board/GameScreenFixture.h"

namespace gridlark::testing {
namespace {

// Asks the running game to stop, by raise() or by Engine::Quit(), and checks what the stop leaves
// on disk. Each quit takes the same order: the request, then QuitRequest::ShouldStop, which must
// answer true, then QuitRequest::Save. The fixture installs the signal handlers before each test
// and restores them after it, so a raised signal reaches QuitRequest instead of ending the test
// process. Two tests hold the store writer, so that a save lands only when something finishes it,
// and the last two check that the loop's sleep gives way to the stop.
class QuitTest : public GameScreenFixture {
  protected:
    QuitTest() { QuitRequest::InstallSignalHandlers(); }
    ~QuitTest() override { QuitRequest::RestoreSignalHandlers(); }

    // The watcher thread's wake-up of the loop, waited for in real time up to the quit's budget.
    static bool LoopWoken() {
        const auto deadline = std::chrono::steady_clock::now() + QuitRequest::kQuitBudget;
        while (std::chrono::steady_clock::now() < deadline) {
            if (platform::MainThreadQueue::Shared().TakeWake()) return true;
        }
        return false;
    }
    // The longest game time of a running board written in the store folder.
    int SavedGameTime() {
        // Stays -1 when no file holds a game time, so a board that was not saved fails a check for
        // 6 seconds.
        int longest = -1;
        const std::regex gameTime("\"gameTime\":(\\d+)");
        for (const std::string& name : StoreFiles()) {
            const std::string text = ReadText(StoreFolder() / name);
            // One file can hold several game times; with 0 and 6 found, the result is 6.
            for (std::sregex_iterator it(text.begin(), text.end(), gameTime), end; it != end; ++it)
                longest = std::max(longest, std::stoi((*it)[1]));
        }
        return longest;
    }
};

TEST_F(QuitTest, ASignalOrTheWindowsCloseSavesAndStopsFromEveryScreen) {
    const auto dashboard = [] {};
    // The 6 seconds advanced here are the least that the saved game time must show after the stop.
    const auto board = [this] {
        StartNewGame();
        const platform::Vector2Int cell = FirstEmptyCell();
        TapCell(cell.x, cell.y);
        TapNumber(Data(cell.x, cell.y)->correctNumber);
        app().Advance(6);
    };
    // ASSERT_TRUE returns from the function it stands in, so a failure here leaves this lambda and
    // not the whole test.
    const auto gameOver = [this] {
        StartNewGame();
        MakeMistakes(3);
        ASSERT_TRUE(ScreensManager::Instance->IsScreenAtQueue(E_ScreenName::GameOver));
        app().Advance(2);
    };
    const auto result = [this] {
        StartNewGame();
        SolveByTaps();
        ASSERT_TRUE(
            RunUntil([] { return ScreensManager::Instance->IsScreenAtQueue(E_ScreenName::GameResult); }, 10));
    };
    struct Case {
        const char* screen;
        int signal;  // 0: the window's close
        std::function<void()> reach;
    };
    // A won game changes what the next dashboard shows (introductions), so the result comes last.
    const Case cases[] = {
        {"dashboard", SIGTERM, dashboard}, {"dashboard", 0, dashboard}, {"board", SIGINT, board},
        {"game-over", SIGTERM, gameOver},  {"game-over", 0, gameOver},  {"result", SIGINT, result},
    };
    for (const Case& c : cases) {
        // Any signal other than SIGTERM is labelled SIGINT, so a case with a third signal needs
        // its own branch.
        SCOPED_TRACE(std::string(c.screen) + (c.signal == SIGTERM ? " SIGTERM"
                                              : c.signal          ? " SIGINT"
                                                                  : " close"));
        // The case before ended paused with a stop requested, so each one starts the app anew.
        RestartApp();
        c.reach();
        platform::Engine& engine = app().engine();
        // Takes a wake left from reaching the screen, which LoopWoken would otherwise count as the
        // signal's.
        platform::MainThreadQueue::Shared().TakeWake();
        ASSERT_FALSE(QuitRequest::ShouldStop(engine));
        // With the earlier file gone, the SoftCloseTimer looked for below must have been written
        // by this stop. A file that does not exist is no error for remove().
        std::filesystem::remove(DataFolder() / "Prefs.json");

        if (c.signal != 0) {
            // raise() returns after the handler has run, so the pending signal can be checked at
            // once; the wake comes from another thread and has to be waited for.
            ASSERT_EQ(raise(c.signal), 0);
            EXPECT_EQ(QuitRequest::PendingSignal(), c.signal);
            EXPECT_TRUE(LoopWoken()) << "a loop asleep in its wait hears the signal";
        } else {
            engine.Quit();  // what the window's close event does
        }
        // Read before ShouldStop and Save, so the later comparison covers both.
        const int64_t frames = engine.clock().frameCount();
        EXPECT_TRUE(QuitRequest::ShouldStop(engine));
        // ShouldStop takes the signal as it answers: SIGTERM was pending above and 0 is left here.
        // After a window's close it is 0 throughout.
        EXPECT_EQ(QuitRequest::PendingSignal(), 0);
        QuitRequest::Save(engine);
        EXPECT_EQ(engine.clock().frameCount(), frames) << "the stop waits for no frame";
        EXPECT_TRUE(engine.IsApplicationPaused());
        EXPECT_NE(ReadText(DataFolder() / "Prefs.json").find("SoftCloseTimer"), std::string::npos)
            << "what the background saves is on disk";
        if (std::string(c.screen) == "board") EXPECT_GE(SavedGameTime(), 6) << "the running board's time";
    }
}

TEST_F(QuitTest, APauseAndAQuitWaitForTheStoreWriter) {
    // Saves wait for the writer until something finishes it, as a slow disk would keep them waiting.
    StoreWriter::SetDefaultMode(StoreWriter::E_Mode::Held);
    // The writer's mode is set before this restart, so the app comes up with its saves held.
    RestartApp();
    UserInventorySO& inventory = *DataManager::UserInventory();
    const auto coinsOnDisk = [this] {
        const std::string text = ReadText(StoreFolder() / "UserInventorySO.zqgl.dev");
        const size_t at = text.find("\"_coins\":");
        // The key with its quotes and colon is 9 characters long, so a key found at 40 has its
        // number at 49; stoi stops at the first character that is no digit. A text without the key
        // gives -1.
        return at == std::string::npos ? -1 : std::stoi(text.substr(at + 9));
    };
    inventory.ModifyCoinsValue(7, false);
    EXPECT_NE(coinsOnDisk(), inventory.Coins()) << "the save waits";
    app().Pause();
    EXPECT_EQ(coinsOnDisk(), inventory.Coins()) << "the pause waited for it";
    inventory.ModifyCoinsValue(1, false);
    EXPECT_EQ(coinsOnDisk(), inventory.Coins()) << "in the background each save waits for the writer";
    app().Resume();
    app().RunFrames(2);
    // Back in the foreground saves wait again, so the file is behind once more and the quit has
    // something to finish.
    inventory.ModifyCoinsValue(1, false);
    EXPECT_NE(coinsOnDisk(), inventory.Coins());
    app().engine().Quit();
    ASSERT_TRUE(QuitRequest::ShouldStop(app().engine()));
    QuitRequest::Save(app().engine());
    EXPECT_EQ(coinsOnDisk(), inventory.Coins()) << "the quit waited for it";
}

TEST_F(QuitTest, ThePreferencesAreSavedByTheStoreWriterAndReadBackBeforeTheyLand) {
    StoreWriter::SetDefaultMode(StoreWriter::E_Mode::Held);
    RestartApp();
    const std::filesystem::path file = DataFolder() / "Prefs.json";
    platform::Prefs::SetInt("QuitTestCounter", 41);
    platform::Prefs::Save();
    EXPECT_EQ(ReadText(file).find("QuitTestCounter"), std::string::npos) << "the save waits for the writer";
    // The file does not hold the counter yet, so the 41 read after this reload has to come from
    // the waiting save.
    platform::Prefs::Reload();
    EXPECT_EQ(platform::Prefs::GetInt("QuitTestCounter"), 41) << "a read sees the save not landed yet";
    app().engine().Quit();
    ASSERT_TRUE(QuitRequest::ShouldStop(app().engine()));
    QuitRequest::Save(app().engine());
    EXPECT_NE(ReadText(file).find("\"QuitTestCounter\":41"), std::string::npos) << "the quit waited for it";
}

TEST_F(QuitTest, ASleepingLoopOnTheGameOverScreenWakesForTheSignal) {
    StartApp();
    StartNewGame();
    MakeMistakes(3);
    ASSERT_TRUE(ScreensManager::Instance->IsScreenAtQueue(E_ScreenName::GameOver));
    app().Advance(3);
    platform::Engine& engine = app().engine();
    // A leftover wake could make work due at once, and the check for a positive wait below needs
    // an idle loop.
    platform::MainThreadQueue::Shared().TakeWake();
    ASSERT_GT(engine.SecondsUntilWork(), 0) << "the loop would sleep";
    ASSERT_EQ(raise(SIGTERM), 0);
    // The watcher thread's wake-up, waited for in real time up to the quit's budget.
    const auto deadline = std::chrono::steady_clock::now() + QuitRequest::kQuitBudget;
    // Polls the engine's own figure instead of taking the wake as LoopWoken does, which shows that
    // the signal shortens the wait itself. If the budget runs out, the last positive value fails
    // the check for 0.
    double untilWork = engine.SecondsUntilWork();
    while (untilWork > 0 && std::chrono::steady_clock::now() < deadline)
        untilWork = engine.SecondsUntilWork();
    EXPECT_EQ(untilWork, 0) << "the next frame follows at once";
    EXPECT_TRUE(QuitRequest::ShouldStop(engine));
}

TEST_F(QuitTest, AWindowCloseInAFramesInputEndsTheLoopWithoutItsSleep) {
    StartApp();
    app().Advance(2);
    platform::Engine& engine = app().engine();
    std::vector<double> waits;
    // The callback stands in for the sleep: it notes the seconds asked for and returns at once, so
    // the size of waits counts the sleeps.
    platform::FrameLoop loop(engine, [&waits](double p_seconds) { waits.push_back(p_seconds); });
    loop.RunFrame();
    // Without this first frame's sleep, an empty list after the second frame would prove nothing.
    ASSERT_EQ(waits.size(), 1u) << "an idle dashboard sleeps after its frame";
    waits.clear();
    app().ui().SetEventPump([&engine] { engine.Quit(); });  // the close event among the next frame's input
    loop.RunFrame();
    // Removes the pump so that no later frame calls Quit again.
    app().ui().SetEventPump({});
    EXPECT_TRUE(waits.empty()) << "no sleep between the close and the stop";
    EXPECT_TRUE(QuitRequest::ShouldStop(engine));
}

}  // namespace
}  // namespace gridlark::testing
