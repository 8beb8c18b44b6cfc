// The shipped game under the sleeping frame loop: an idle dashboard lets the loop sleep, and every label
// that follows the clock still shows each new value on time, because it asks for its own wake-up.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "foundation/DataManager.h"
#include "foundation/GameManager.h"
#include "foundation/Notation.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/AdsService.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/OfflineRequestsQueueSO.h"
#include "support/LogCapture.h"
#include "support/SleepingLoop.h"
#include "tests/board/GameScreenFixture.h"

namespace gridlark {
namespace {

using platform::Text;

class SleepingLoopLabelsTest : public testing::GameScreenFixture {
  public:
    // For the table's cases.
    using GameScreenFixture::Find;
    using GameScreenFixture::game;
    using GameScreenFixture::StartNewGame;
    Text* TextAt(const std::string& p_path) {
        platform::GameObject* found = Find(p_path);
        return found ? found->GetComponent<Text>() : nullptr;
    }
};

TEST_F(SleepingLoopLabelsTest, AnIdleDashboardLetsTheLoopSleep) {
    StartApp();
    testing::SleepingLoop loop(app());
    double longest = 0;
    loop.Run(60, [&] {
        longest = std::max(longest, loop.lastSleep());
        return false;
    });
    EXPECT_GT(longest, 5)
        << "nothing on the dashboard follows the clock, so nothing wakes the loop each second";
    EXPECT_THAT(loop.drawnWhileAsleep(), ::testing::IsEmpty());
}

// What the loop waits for: on a still dashboard nothing that is shown, so a whole minute passes without
// a frame drawn; on a board, the next second of its clock.
TEST_F(SleepingLoopLabelsTest, AStillDashboardWaitsForNothingShownAndABoardForItsClock) {
    StartApp();
    testing::SleepingLoop loop(app());
    loop.Run(5);  // what the dashboard opened with settles
    const int64_t drawn = app().engine().RenderedFrames();
    loop.Run(platform::FrameLoop::kLongestSleep);
    EXPECT_EQ(app().engine().RenderedFrames(), drawn) << "a still dashboard draws nothing in a minute";

    StartNewGame();
    loop.Run(3);
    const double untilTick = app().engine().SecondsUntilWork();
    EXPECT_GT(untilTick, 0.0);
    EXPECT_LE(untilTick, 1.0) << "the clock's next second";
}

// Offline with reports waiting for the server, the connection's pauses and failed tries run on its own
// thread: the loop of a still dashboard sleeps through a minute of them.
TEST_F(SleepingLoopLabelsTest, AStillOfflineDashboardSleepsThroughTheConnectionsTries) {
    testing::LogCapture log;
    StartApp();
    ASSERT_TRUE(DataManager::OfflineRequestsQueue()->HasUnprocessedRequests()) << "reports wait";
    testing::SleepingLoop loop(app());
    loop.Run(5);  // what the dashboard opened with settles
    const int wakes = loop.wakes();
    const int64_t drawn = app().engine().RenderedFrames();
    const size_t tries = log.Count("[UserAuthRegisterAPI] Connecting again");
    loop.Run(platform::FrameLoop::kLongestSleep);
    EXPECT_EQ(loop.wakes(), wakes) << "no wake in a minute";
    EXPECT_EQ(app().engine().RenderedFrames(), drawn);
    EXPECT_GE(log.Count("[UserAuthRegisterAPI] Connecting again"), tries + 3) << "the connection kept trying";
}

// Notes each new text of a label with the clock time of the frame that set it, in every frame the
// engine runs (the loop's own and those stepped inside its sleeps).
class TextWatch final : public platform::Component {
  public:
    std::vector<std::string> shown;
    std::vector<double> at;

    void Watch(const Text* p_label) {
        _label = p_label;
        _last = p_label->text();
    }

  private:
    void LateUpdate() override {
        if (_label->text() == _last) return;
        _last = _label->text();
        shown.push_back(_last);
        at.push_back(platform::Time::unscaledTime());
    }
    const Text* _label = nullptr;
    std::string _last;
};

// A label that follows the clock: how to show it, and the texts it shows after its first one, one a
// second (asked once it shows).
struct ClockLabel {
    const char* name;
    std::function<Text*(SleepingLoopLabelsTest&)> show;
    std::function<std::vector<std::string>(SleepingLoopLabelsTest&)> following;
};

TEST_F(SleepingLoopLabelsTest, EveryClockLabelShowsItsNextValueOnTime) {
    StartApp();
    platform::Subscription countdownTick;
    const ClockLabel labels[] = {
        {"the game clock",
         [](SleepingLoopLabelsTest& t) {
             t.StartNewGame();
             return t.TextAt(
                 "MasterCanvas/SafeArea/Screens/GameScreen/Content/SafeArea/InfoBar/Timer/Text/Value");
         },
         [](SleepingLoopLabelsTest& t) {
             std::vector<std::string> texts;
             for (int i = 1; i <= 4; ++i) texts.push_back(Notation::DigitalClock(t.game()->GameTime() + i));
             return texts;
         }},
        {"the ad's countdown",
         [](SleepingLoopLabelsTest& t) {
             platform::AdsService& ads = platform::AdsService::Shared();
             ads.outcomes.initialised = ads.outcomes.interstitialReady = true;
             ads.outcomes.countdownSeconds = 4;
             EXPECT_TRUE(ads.Show(platform::AdKind::Interstitial, [](bool) {}));
             return t.TextAt("AdPlaceholder/Countdown");
         },
         [](SleepingLoopLabelsTest&) {
             return std::vector<std::string>{"3", "2", "1", ""};
         }},
        // A countdown to a wall-clock time moved by the one-second tick, as the game's countdowns are.
        {"a countdown on the one-second tick",
         [&countdownTick](SleepingLoopLabelsTest& t) {
             Text* label = platform::ui::CreateText(t.Find("MasterCanvas"), "Countdown", "", 40,
                                                    platform::Color::White());
             const platform::DateTime end = platform::Time::UtcNow().AddSeconds(10);
             const auto show = [label, end] {
                 const double left = std::ceil((end - platform::Time::UtcNow()).TotalSeconds() - 0.001);
                 label->SetText(Notation::DigitalClock(static_cast<int>(left)));
             };
             show();
             countdownTick = GameManager::OnTimersUpdate.Subscribe(show);
             return label;
         },
         [](SleepingLoopLabelsTest&) {
             return std::vector<std::string>{"00:09", "00:08", "00:07", "00:06"};
         }},
    };
    for (const ClockLabel& c : labels) {
        SCOPED_TRACE(c.name);
        testing::SleepingLoop loop(app());
        Text* label = c.show(*this);
        ASSERT_NE(label, nullptr);
        const std::vector<std::string> following = c.following(*this);
        auto* watch = platform::GameObject::Create("TextWatch")->AddComponent<TextWatch>();
        watch->Watch(label);
        loop.Run(6, [&] { return watch->shown.size() >= following.size(); });
        const std::vector<std::string> shown = watch->shown;
        const std::vector<double> at = watch->at;
        platform::Destroy(watch->gameObject());
        EXPECT_EQ(shown, following);
        for (size_t i = 1; i < at.size(); ++i)
            EXPECT_NEAR(at[i] - at[i - 1], 1.0, 0.02)
                << "a second from " << shown[i - 1] << " to " << shown[i];
        EXPECT_THAT(loop.drawnWhileAsleep(), ::testing::IsEmpty()) << "the label moved while the loop slept";
        EXPECT_GT(loop.sleptSeconds(), 2) << "between its seconds the loop sleeps";
    }
}

}  // namespace
}  // namespace gridlark
