#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Tweens.h"
#include "platform/ui/ParticleSystem.h"

namespace gridlark::platform {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// An engine on a manual clock driven by the real frame loop: each of the loop's sleeps passes exactly
// that much time on the clock, as if the machine had slept, and a frame takes `frameWork` seconds of
// its own (none unless a test says so).
class FrameLoopTest : public ::testing::Test {
  protected:
    FrameLoopTest()
        : _owned(std::make_unique<ManualClock>()),
          clock(*_owned),
          engine(std::move(_owned)),
          loop(
              engine, [this](double seconds) { clock.Pass(frameWork + std::min(seconds, inputAfter)); },
              [this] { return Stopwatch(); }) {
        MainThreadQueue::Shared().TakeWake();
    }
    // The loop reads the stopwatch before and after each frame: the second reading is the frame's work later.
    double Stopwatch() {
        _afterFrame = !_afterFrame;
        if (!_afterFrame) return _stopwatch;
        return _stopwatch += frameWork;
    }
    // Frames until `done` holds (at most `limit`); returns how many ran.
    int RunUntil(const std::function<bool()>& done, int limit = 1000) {
        int frames = 0;
        while (!done() && frames < limit) {
            loop.RunFrame();
            ++frames;
        }
        return frames;
    }

    double frameWork = 0;
    // Input ends any sleep longer than this, this many seconds in.
    double inputAfter = std::numeric_limits<double>::infinity();
    std::unique_ptr<ManualClock> _owned;
    ManualClock& clock;
    Engine engine;
    FrameLoop loop;

  private:
    double _stopwatch = 0;
    bool _afterFrame = true;
};

struct TimedCase {
    const char* name;
    float timeScale;
    std::function<void(double* o_firedAt)> start;  // records the game time it fires at
    double expectedAt;                             // in the clock's time (scaled unless realtime)
    bool realtime;
    double frameWork = 0;  // seconds each frame takes of its own
};

TEST_F(FrameLoopTest, WaitsFireOnTimeWhileTheLoopSleeps) {
    const TimedCase cases[] = {
        {"a routine's wait in seconds", 1,
         [](double* at) {
             Scheduler::Current().Start(nullptr, [](double* o_at) -> Routine {
                 co_await Wait::Seconds(2.5);
                 *o_at = Time::time();
             }(at));
         },
         2.5, false},
        {"a delayed call", 1,
         [](double* at) { Scheduler::Current().CallDelayed(nullptr, 0.75, [at] { *at = Time::time(); }); },
         0.75, false},
        {"a wait in scaled time at half speed", 0.5f,
         [](double* at) { Scheduler::Current().CallDelayed(nullptr, 1.5, [at] { *at = Time::time(); }); },
         1.5, false},
        {"a wait in real time while game time stands still", 0,
         [](double* at) {
             Scheduler::Current().CallDelayed(
                 nullptr, 2, [at] { *at = Time::unscaledTime(); }, true);
         },
         2, true},
        {"a delayed call while each frame takes 4 ms of its own", 1,
         [](double* at) { Scheduler::Current().CallDelayed(nullptr, 2, [at] { *at = Time::time(); }); }, 2,
         false, 0.004},
    };
    for (const TimedCase& c : cases) {
        SCOPED_TRACE(c.name);
        frameWork = c.frameWork;
        clock.SetTimeScale(c.timeScale);
        loop.RunFrame();  // nothing to do: the loop sleeps its longest sleep
        // Started inside a frame, as input or a routine would start it.
        double base = 0, firedAt = -1;
        MainThreadQueue::Shared().Post([&] {
            base = c.realtime ? Time::unscaledTime() : Time::time();
            c.start(&firedAt);
        });
        const int frames = RunUntil([&] { return firedAt >= 0; });
        EXPECT_NEAR(firedAt - base, c.expectedAt, 0.002);
        EXPECT_LE(frames, 4) << "the loop slept until the wait was due instead of running every frame";
    }
}

TEST_F(FrameLoopTest, TheOneSecondTickKeepsItsBeatAcrossSleeps) {
    std::vector<double> ticks;
    RoutineHandle tick;
    tick.Start(nullptr, Scheduler::Repeating(1, 1, [&] { ticks.push_back(Time::time()); }));
    const int frames = RunUntil([&] { return ticks.size() == 5; });
    ASSERT_EQ(ticks.size(), 5u);
    for (size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], double(i + 1), 0.002) << "tick " << i;
    EXPECT_LE(frames, 12) << "about two frames per second, not sixty";
    EXPECT_NEAR((clock.UtcNow() - DateTime(2026, 1, 15, 12, 0, 0, 0, DateTimeKind::Utc)).TotalSeconds(),
                Time::unscaledTime(), 0.001)
        << "wall time moved with the sleeps";
}

TEST_F(FrameLoopTest, ATimerNobodyWantsLetsTheLoopSleepAndALaterListenerGetsTheNextBeat) {
    bool wanted = true;
    std::vector<double> heard;
    RoutineHandle tick;
    tick.Start(nullptr, Scheduler::Repeating(
                            1, 1,
                            [&] {
                                if (!wanted) return;
                                heard.push_back(Time::time());
                                wanted = heard.size() < 3;
                            },
                            false, [&] { return wanted; }));
    inputAfter = 30.25;
    RunUntil([&] { return heard.size() == 3; });
    EXPECT_DOUBLE_EQ(loop.lastWait(), FrameLoop::kLongestSleep + FrameLoop::kWakeMargin)
        << "beats nobody wants wake nobody";
    // The input that ended the sleep, 30.25 s in, adds a listener; the beats slept through are not caught up.
    MainThreadQueue::Shared().Post([&] { wanted = true; });
    RunUntil([&] { return heard.size() == 4; }, 10);
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_NEAR(heard[0], 1, 0.002);
    EXPECT_NEAR(heard[2], 3, 0.002);
    EXPECT_NEAR(heard[3], 34, 0.002) << "the listener hears the next whole-second beat";
}

// A routine waiting for a socket or a reply: the loop sleeps through the wait, and the post that answers it
// (from the network's thread) wakes the loop, whose next frame resumes the routine.
TEST_F(FrameLoopTest, AWaitOnPostedWorkSleepsUntilThePost) {
    bool answered = false;
    double resumedAt = -1;
    RoutineHandle waiting;
    waiting.Start(nullptr, [](bool& p_answered, double& p_resumedAt) -> Routine {
        co_await Wait::Until([&] { return p_answered; }).WhenWoken();
        p_resumedAt = Time::unscaledTime();
    }(answered, resumedAt));
    inputAfter = 12.5;  // the post ends the sleep then, as input would
    loop.RunFrame();
    EXPECT_GE(loop.lastWait(), FrameLoop::kLongestSleep) << "the wait is no reason to wake";
    std::thread network([&] { MainThreadQueue::Shared().Post([&] { answered = true; }); });
    network.join();
    RunUntil([&] { return resumedAt >= 0; }, 3);
    EXPECT_NEAR(resumedAt, 12.5, 2.5 * kFrame) << "the frames the post wakes resume the routine";
}

// A routine waiting for another one to end: the end is in a frame that ran for the other, and the loop
// runs one more, where the waiting routine sees it.
TEST_F(FrameLoopTest, AWaitOnAnotherRoutinesEndSeesItInTheNextFrame) {
    RoutineHandle waiting, working;
    double endSeen = -1;
    // Started first, so each frame polls it before the other routine runs.
    waiting.Start(nullptr, [](RoutineHandle& p_working, double& p_endSeen) -> Routine {
        co_await Wait::While([&] { return p_working.IsRunning(); }).WhenWoken();
        p_endSeen = Time::time();
    }(working, endSeen));
    working.Start(nullptr, []() -> Routine { co_await Wait::Seconds(5); }());
    RunUntil([&] { return endSeen >= 0; }, 10);
    EXPECT_NEAR(endSeen, 5, 2.5 * kFrame);
}

TEST_F(FrameLoopTest, ATweenRunsAtTheFrameRateAndEndsOnItsValue) {
    loop.RunFrame();
    float value = 0;
    bool done = false;
    Tweens::Current()
        .To<float>([&] { return value; }, [&](float v) { value = v; }, 10.0f, 0.5)
        .OnComplete([&] { done = true; });
    const int frames = RunUntil([&] { return done; });
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_NEAR(frames, 31, 2) << "half a second at 60 frames a second";
    loop.RunFrame();
    EXPECT_GT(loop.lastWait(), 0.5) << "after the tween the loop sleeps again";
}

// A component whose Update asks for frames while it has work.
class Countdown final : public Component {
  public:
    int framesLeft = 0;
    int updates = 0;

  private:
    void Update() override {
        ++updates;
        if (framesLeft > 0 && --framesLeft > 0) Engine::Current().RequestFrame();
    }
};

TEST_F(FrameLoopTest, WhatWakesTheLoop) {
    int renders = 0;
    engine.SetRenderPhase([&] { ++renders; });
    const double longest = FrameLoop::kLongestSleep + FrameLoop::kWakeMargin;
    loop.RunFrame();
    EXPECT_EQ(renders, 1);
    EXPECT_DOUBLE_EQ(loop.lastWait(), longest) << "with nothing to do the loop sleeps its longest sleep";
    engine.MarkDirty();
    EXPECT_EQ(engine.SecondsUntilWork(), 0) << "a change to draw";
    loop.RunFrame();
    EXPECT_EQ(renders, 2);
    EXPECT_DOUBLE_EQ(loop.lastWait(), longest);

    auto* countdown = GameObject::Create("countdown")->AddComponent<Countdown>();
    countdown->framesLeft = 5;
    EXPECT_EQ(engine.SecondsUntilWork(), 0) << "a component waits for its Start";
    loop.RunFrame();
    EXPECT_NEAR(loop.lastWait(), kFrame, 1e-9) << "it asked for the next frame";
    const int frames = RunUntil([&] { return loop.lastWait() > kFrame; });
    EXPECT_EQ(countdown->updates, 5);
    EXPECT_EQ(frames, 4) << "frames while the component asks for them, and not one more";

    std::thread([] { MainThreadQueue::Shared().Post([] {}); }).join();
    EXPECT_EQ(engine.SecondsUntilWork(), 0) << "work posted from another thread";
    loop.RunFrame();
    std::thread([] { MainThreadQueue::Shared().Wake(); }).join();
    EXPECT_EQ(engine.SecondsUntilWork(), 0) << "a wake-up from another thread";
    EXPECT_GT(engine.SecondsUntilWork(), kFrame) << "a wake-up counts once";
}

TEST_F(FrameLoopTest, AParticleBurstPlayedByARoutineMovesAtTheFrameRateUntilItsLastParticle) {
    auto* particles = GameObject::Create("confetti")->AddComponent<ParticleSystem>();
    particles->settings.duration = 0.25f;
    particles->settings.lifetimeMin = particles->settings.lifetimeMax = 1;
    loop.RunFrame();
    // Played from a routine, after the frame's updates, as a celebration plays it.
    MainThreadQueue::Shared().Post(
        [particles] { Scheduler::Current().CallDelayed(nullptr, 0.5, [particles] { particles->Play(); }); });
    RunUntil([&] { return particles->isAlive(); });
    double longestWait = 0;
    const int frames = RunUntil([&] {
        if (!particles->isAlive()) return true;
        longestWait = std::max(longestWait, loop.lastWait());
        return false;
    });
    EXPECT_NEAR(longestWait, kFrame, 1e-9) << "the loop slept while particles flew";
    EXPECT_NEAR(frames, 60, 2) << "a second of particles at 60 frames a second";
}

// A stub clock whose frames take whatever the test says.
class StubClock final : public Clock {
  public:
    double next = 0;
    TimeSpan LocalOffset() const override { return {}; }

  protected:
    DateTime WallUtc() const override { return DateTime(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc); }
    double ElapsedSinceLastFrame() override { return next; }
};

TEST(ClockIdleTest, ASleepCountsInFullForTimeButNotForMotion) {
    StubClock clock;
    clock.next = 2;
    clock.BeginFrame();
    EXPECT_FLOAT_EQ(clock.deltaTime(), 1.0f / 3.0f) << "a stall (a debugger stop) is capped";
    EXPECT_NEAR(clock.time(), 1.0 / 3.0, 1e-6);
    clock.AllowIdle(1.9);
    clock.BeginFrame();
    EXPECT_NEAR(clock.time(), 1.0 / 3.0 + 2, 1e-6) << "a planned sleep counts in full";
    EXPECT_FLOAT_EQ(clock.deltaTime(), 0.1f) << "the frame moves things by the time it was awake";
    clock.AllowIdle(5);
    clock.BeginFrame();
    EXPECT_FLOAT_EQ(clock.deltaTime(), 0) << "input ended the sleep early: no motion yet";
    EXPECT_NEAR(clock.time(), 1.0 / 3.0 + 4, 1e-6);
    clock.SetTimeScale(0.5f);
    clock.BeginFrame();
    EXPECT_NEAR(clock.time(), 1.0 / 3.0 + 4 + 1.0 / 6.0, 1e-6) << "the allowance is for one frame";
}

}  // namespace
}  // namespace gridlark::platform
