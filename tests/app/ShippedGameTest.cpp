// The game exactly as main() builds it (headless, manual clock, temporary data folder): what a player
// gets from the composition root, not from a fixture's own wiring.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/GameResultScreenController.h"
#include "engine/SudokuStreakCounterSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/AppSettings.h"
#include "foundation/GameManager.h"
#include "foundation/MasterCanvasManager.h"
#include "foundation/SettingsSO.h"
#include "platform/device/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/ApiManager.h"
#include "services/UserAuthRegisterAPI.h"
#include "services/UserDataSO.h"
#include "services/UserInventorySO.h"
#include "support/DailyStreakPart.h"
#include "support/NetworkFrames.h"
#include "support/QueuedRequests.h"
#include "support/SleepingLoop.h"
#include "tests/board/GameScreenFixture.h"

namespace gridlark {
namespace {

// Plays the game through the shared fixture and checks what comes out of it: scenes, sounds, label
// texts, queued requests and stored files. Most tests begin with StartApp, while two load
// Scene_Init themselves to see the loading on the way. RunFrames and Advance step the game's
// clock, FramesUntil also waits in real time, and SleepingLoop lets the game sleep between its
// frames. What shapes the start, such as the locale or the environment, has to be set before
// StartApp.
class ShippedGameTest : public testing::GameScreenFixture {};

TEST_F(ShippedGameTest, TheLoadingScreenShowsFromTheLoadingScenesFirstFrame) {
    app().engine().scenes().LoadScene("Scene_Init");
    app().RunFrames(1);
    ASSERT_EQ(Scene(), "Scene_Loading");
    struct Look {
        const char* name;
        const char* shownLogo;
        const char* hiddenLogo;
    };
    // The order matters: the first pass runs with the bright skin the game starts with, and the
    // switch at its end gives the second pass the dark one.
    for (const Look& look :
         {Look{"bright skin", "LogoBright", "LogoDark"}, Look{"dark skin", "LogoDark", "LogoBright"}}) {
        SCOPED_TRACE(look.name);
        const int64_t drawn = app().nullRenderer().renderedFrames();
        app().RunFrames(1);
        EXPECT_EQ(app().nullRenderer().renderedFrames(), drawn + 1)
            << "the loading scene's first frame is drawn";
        EXPECT_GE(app().nullRenderer().lastCommandCount(), 4u) << "background, logo and progress bar";
        EXPECT_TRUE(Find(std::string("LoadingSceneManager/") + look.shownLogo)->activeInHierarchy());
        EXPECT_FALSE(Find(std::string("LoadingSceneManager/") + look.hiddenLogo)->activeInHierarchy());
        auto* bar = Find("LoadingSceneManager/ProgressTrack/ProgressBar")->GetComponent<platform::Image>();
        const float first = bar->fillAmount();
        EXPECT_GT(first, 0) << "the bar shows the flow under way";
        app().Advance(0.5);
        EXPECT_GT(bar->fillAmount(), first) << "and grows while the flow waits";
        // Nothing listens on the backend's port: the refused connection takes real time, no game time.
        ASSERT_TRUE(testing::FramesUntil(
            app().engine(), app().clock(), [] { return !ApiManager::UserAuthRegister()->IsReconnecting(); },
            std::chrono::seconds(5)));
        // Stops at the dashboard or after 120 frames, so a flow that hangs fails the next check
        // instead of running on.
        for (int i = 0; i < 120 && Scene() == "Scene_Loading"; ++i) app().RunFrames(1);
        ASSERT_EQ(Scene(), "Scene_Dashboard");
        // Switched before the restart, so the next loading scene comes up in the other skin.
        // RestartGame is in Scene_Loading before any frame has run, which leaves the first one for
        // the next pass to count.
        DataManager::Settings()->SwitchSkins();
        GameManager::RestartGame();
        ASSERT_EQ(Scene(), "Scene_Loading");
    }
}

TEST_F(ShippedGameTest, UnderTheSleepingLoopWhatMovesKeepsTheLoopAwake) {
    // From the first scene through a bomb and a board solved by taps, its cascades and result screen,
    // back home.
    testing::SleepingLoop loop(app());
    app().engine().scenes().LoadScene("Scene_Init");
    ASSERT_TRUE(loop.Run(10, [this] { return Scene() == "Scene_Dashboard"; }));
    loop.Run(3);
    StartNewGame();
    DataManager::UserInventory()->SetBombsValue(1);
    game()->UseBomb();
    // Gives the bomb's wave time to end, since taps are blocked while it falls and the board is
    // solved by taps next.
    loop.Run(5);
    SolveByTaps();
    auto* result = ScreensManager::Instance->GetScreen<GameResultScreenController>(E_ScreenName::GameResult);
    // The condition is asked again as the loop runs. The daily streak comes first: until it is
    // passed, the && keeps the other two from being asked.
    ASSERT_TRUE(loop.Run(20, [result] {
        return testing::ContinuePastDailyStreak(result) &&
               ScreensManager::Instance->IsScreenAtQueue(E_ScreenName::GameResult) &&
               result->HasFinishedAnimFlow();
    })) << "the result screen's reveal ends";
    loop.Run(2);
    ASSERT_TRUE(app().Click(ResultWayHome()));
    loop.Run(3);
    EXPECT_THAT(loop.drawnWhileAsleep(), ::testing::IsEmpty())
        << "clock times at which something moved while the loop slept";
    // Guards the check above, which a loop that never slept would pass as well.
    EXPECT_GT(loop.sleptSeconds(), 4) << "where nothing moves the loop sleeps";
}

TEST_F(ShippedGameTest, ANumberEntryIsHeard) {
    StartApp();
    StartNewGame();
    const platform::Vector2Int cell = FirstEmptyCell();
    TapCell(cell.x, cell.y);
    // Cleared after the cell's tap, so that only sounds from the number's entry onwards count.
    audio().ClearRecord();
    TapNumber(Data(cell.x, cell.y)->correctNumber);
    app().RunFrames(2);
    EXPECT_FALSE(audio().playedClips().empty()) << "the entry plays its sound";
}

TEST_F(ShippedGameTest, TapsAreBlockedWhileABombFallsAndComeBackAfterIt) {
    StartApp();
    StartNewGame();
    DataManager::UserInventory()->SetBombsValue(1);
    game()->UseBomb();
    app().RunFrames(1);
    ASSERT_TRUE(MasterCanvasManager::Instance->IsInteractionBlocked());
    const platform::Vector2Int cell = FirstEmptyCell();
    // Noted once the wave has begun, so a change can only come from the tap that follows.
    const platform::Vector2Int before = game()->SelectedSquarePos();
    app().Click(Cell(cell.x, cell.y)->gameObject());
    EXPECT_EQ(game()->SelectedSquarePos(), before) << "a tap during the wave selects nothing";
    app().Advance(5);
    EXPECT_FALSE(MasterCanvasManager::Instance->IsInteractionBlocked());
}

TEST_F(ShippedGameTest, EveryStartIsCountedAndADrawnStreakVariantSetsTheCounter) {
    StartApp();
    EXPECT_EQ(DataManager::UserData()->CurrentSession(), 1);
    // The variant is drawn, so the test accepts either: B_Active expects a running counter and any
    // other variant a stopped one.
    const bool active = DataManager::ABTest()->SudokuStreakCounter() == AB_SudokuStreakCounter::B_Active;
    EXPECT_EQ(DataManager::SudokuStreakCounter()->IsStreakCounterActive(), active);
    EXPECT_EQ(testing::QueuedRequests(E_WssEndPoint::ab_test).size(), 21u) << "a new player's draws wait";
    RestartApp();
    // The restart keeps the stored user data, so the count goes on from 1 to 2 instead of starting
    // over.
    EXPECT_EQ(DataManager::UserData()->CurrentSession(), 2);
}

TEST_F(ShippedGameTest, ASwitchedSettingWaitsInTheQueue) {
    StartApp();
    DataManager::Settings()->SwitchUseTimer();
    const std::vector<platform::Json> sent = testing::QueuedRequests(E_WssEndPoint::settings_update);
    ASSERT_EQ(sent.size(), 1u);
    // The timer is on for a new player, so a single switch reports it off, as the text "0" and not
    // as a number.
    EXPECT_EQ(sent[0]["show_time"], "0");
}

TEST_F(ShippedGameTest, AGameReportsItsStartAndItsBoostersToTheQueue) {
    StartApp();
    StartNewGame();
    const std::vector<platform::Json> started = testing::QueuedRequests(E_WssEndPoint::level_start);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["level"], std::to_string(game()->BaseLevelData().levelIndex));
    // With one hint in stock the tap is paid from it, which is why the report below names the
    // inventory as its currency.
    DataManager::UserInventory()->SetHintsValue(1);
    TapCell(FirstEmptyCell().x, FirstEmptyCell().y);
    TapAction("Hint");
    const std::vector<platform::Json> boosters = testing::QueuedRequests(E_WssEndPoint::booster_use);
    ASSERT_EQ(boosters.size(), 1u);
    EXPECT_EQ(boosters[0]["type"], "hint");
    EXPECT_EQ(boosters[0]["currency"], "inventory");
}

TEST_F(ShippedGameTest, AGermanDeviceReadsGermanTextsAndNoKey) {
    platform::Device::SetLocaleOverride("de", "DE");
    StartApp();
    // Cleared as soon as the start is over, so the override does not reach later tests; the texts
    // checked below are already German.
    platform::Device::SetLocaleOverride("", "");
    std::vector<std::string> keys;
    for (platform::Text* text : Find("MasterCanvas")->GetComponentsInChildren<platform::Text>()) {
        // A label that still begins with a brace shows its key instead of a translation.
        if (text->text().starts_with("{")) keys.push_back(text->text());
    }
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(keys.empty()) << keys.front();
    EXPECT_EQ(Find(kNewGameButton)->GetComponentInChildren<platform::Text>()->text(), "Neues Spiel");
}

TEST_F(ShippedGameTest, AProductionStartWritesOnlyEncryptedFiles) {
    AppSettings::SetEnvironment(E_GameEnvironment::Production);
    StartApp();
    const std::vector<std::string> files = StoreFiles();
    // Without any file the loop below would check nothing and the test would pass.
    ASSERT_FALSE(files.empty());
    for (const std::string& name : files) {
        if (name == "sdk-log.jsonl") continue;  // the outside services' stand-ins' record, not a store
        // A development store's name goes on after this ending, as in UserInventorySO.zqgl.dev,
        // and so fails here.
        EXPECT_TRUE(name.ends_with(".zqgl")) << name;
        EXPECT_NE(testing::ReadText(StoreFolder() / name).front(), '{') << name << " is plain JSON";
    }
}

}  // namespace
}  // namespace gridlark
