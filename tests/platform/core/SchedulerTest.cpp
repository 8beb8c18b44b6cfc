/*
 * Drives coroutine routines frame by frame on a hand-stepped clock and checks when they resume,
 * how they are stopped and when their frames are freed. A test starts a routine on an owner,
 * through the scheduler or a RoutineHandle, which runs it to its first wait at once;
 * engine.Frame() then carries it on. Routines leave evidence through pointers: trace entries, the
 * frame number of a resume, or a live count kept by FrameProbe. Those targets must outlive the
 * routine, since freeing a suspended frame still runs the destructors of its locals.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace gridlark::platform {
namespace {

using Trace = std::vector<std::string>;

// Counts live coroutine frames: a frame's locals are destroyed exactly when the frame is freed.
struct FrameProbe {
    int* live;
    std::function<void()> onFree;
    // A probe exists once the routine's body has reached it, so a routine dropped before its first
    // step is not counted.
    explicit FrameProbe(int* counter, std::function<void()> free = {})
        : live(counter), onFree(std::move(free)) {
        ++*live;
    }
    ~FrameProbe() {
        --*live;
        if (onFree) onFree();
    }
};

// The tag is taken by value because a coroutine keeps its parameters in its frame across the wait;
// a reference could dangle by the time the end is recorded.
Routine C_Record(Trace* trace, std::string tag, WaitRequest wait) {
    trace->push_back(tag + ".begin");
    co_await std::move(wait);
    trace->push_back(tag + ".end");
}

// Records one entry at its start and one more each frame after, without end, so it has to be
// killed to stop.
Routine C_Ticker(Trace* trace, std::string tag, int* live) {
    FrameProbe probe(live);
    for (int i = 0;; ++i) {
        trace->push_back(tag + std::to_string(i));
        co_await Wait::Frames(1);
    }
}

// Leaves *o_frame alone until the wait is over, so the caller's initial value marks a routine that
// has not resumed.
Routine C_StampResume(int64_t* o_frame, WaitRequest wait) {
    co_await std::move(wait);
    *o_frame = Time::frameCount();
}

class Host : public Component {};

class SchedulerTest : public ::testing::Test {
  protected:
    SchedulerTest() : engine(MakeClock()) {
        owner = GameObject::Create("Owner")->AddComponent<Host>();
        engine.Frame();
    }
    static std::unique_ptr<ManualClock> MakeClock() {
        auto clock = std::make_unique<ManualClock>();
        clock->SetFrameDuration(0.25);  // exact in binary: frame times add up without rounding
        return clock;
    }
    Clock& clock() { return engine.clock(); }
    Scheduler& scheduler() { return engine.scheduler(); }
    // Runs `action` inside the next frame, before Update and the routines.
    void InNextFrame(std::function<void()> action) {
        // The input phase stays installed after this call, so the action is copied into it and the
        // done flag keeps later frames from running it again.
        engine.SetInputPhase([&, action, done = false]() mutable {
            if (!done) {
                done = true;
                action();
            }
        });
        engine.Frame();
    }

    // Declared before the engine: routines still waiting at the end of a test outlive its locals.
    int bound = 0, free = 0;
    Trace trace;
    Engine engine;
    Host* owner = nullptr;
};

TEST_F(SchedulerTest, StartRunsToTheFirstWaitAtOnce) {
    scheduler().Start(owner, C_Record(&trace, "r", Wait::Frames(1)));
    EXPECT_EQ(trace, (Trace{"r.begin"}));
    engine.Frame();
    EXPECT_EQ(trace, (Trace{"r.begin", "r.end"}));
    EXPECT_EQ(scheduler().RunningCount(), 0u);
}

struct TimedCase {
    const char* name;
    WaitRequest wait;
    float timeScale;
    // -1 means no resume within the eight frames that follow.
    int64_t framesUntilResume;  // counted from the frame in which the wait was set
};

// Frames last 0.25 s. A wait of 0.3 s is not over at 0.25, so it resumes in the second frame; at
// half speed each frame adds 0.125 s, so 0.5 s takes four. Waits of zero still cost one frame.
TEST_F(SchedulerTest, TimedWaitsResumeInTheFirstFrameAtOrAfterTheirTimeNeverTheSame) {
    const TimedCase cases[] = {
        {"zero seconds", Wait::Seconds(0), 1, 1},
        {"one frame of seconds", Wait::Seconds(0.25), 1, 1},
        {"between frames", Wait::Seconds(0.3), 1, 2},
        {"exactly four frames", Wait::Seconds(1.0), 1, 4},
        {"half speed", Wait::Seconds(0.5), 0.5f, 4},
        {"stopped time", Wait::Seconds(0.5), 0, -1},
        {"realtime ignores the scale", Wait::SecondsRealtime(0.5), 0, 2},
        {"one frame", Wait::Frames(1), 1, 1},
        {"three frames", Wait::Frames(3), 0, 3},
        {"zero frames is one", Wait::Frames(0), 1, 1},
    };
    for (const TimedCase& c : cases) {
        clock().SetTimeScale(c.timeScale);
        int64_t resumed = -1;
        int64_t setIn = 0;
        InNextFrame([&] {
            setIn = Time::frameCount();
            scheduler().Start(owner, C_StampResume(&resumed, c.wait));
        });
        engine.RunFrames(8);
        EXPECT_EQ(resumed < 0 ? -1 : resumed - setIn, c.framesUntilResume) << c.name;
        // In the stopped-time case the routine is still waiting here with a pointer to this
        // iteration's resumed. Left alive, it could wake in a later case and write to a dead
        // variable.
        scheduler().KillAll();
    }
}

TEST_F(SchedulerTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    class LateProbe : public Component {
      public:
        Trace* trace = nullptr;
        void LateUpdate() override { trace->push_back("late" + std::to_string(Time::frameCount())); }
    };
    auto* probe = GameObject::Create("Late")->AddComponent<LateProbe>();
    probe->trace = &trace;
    engine.Frame();
    trace.clear();
    InNextFrame([&] { scheduler().Start(owner, C_Record(&trace, "eof", Wait::EndOfFrame())); });
    const std::string late = "late" + std::to_string(Time::frameCount());
    EXPECT_EQ(trace, (Trace{"eof.begin", late, "eof.end"}));

    // Set outside a frame: the end of the next frame.
    trace.clear();
    scheduler().Start(owner, C_Record(&trace, "eof", Wait::EndOfFrame()));
    engine.Frame();
    EXPECT_EQ(trace, (Trace{"eof.begin", "late" + std::to_string(Time::frameCount()), "eof.end"}));
}

TEST_F(SchedulerTest, UntilAndWhilePollOncePerFrameFromTheNextFrame) {
    bool flag = true;
    int64_t untilAt = 0, whileAt = 0;
    const int64_t start = Time::frameCount();
    scheduler().Start(owner, C_StampResume(&untilAt, Wait::Until([&] { return flag; })));
    scheduler().Start(owner, C_StampResume(&whileAt, Wait::While([&] { return !flag; })));
    EXPECT_EQ(untilAt, 0) << "never resumes without a frame, even when the condition already holds";
    engine.Frame();
    EXPECT_EQ(untilAt, start + 1);
    EXPECT_EQ(whileAt, start + 1);

    flag = false;
    scheduler().Start(owner, C_StampResume(&untilAt, Wait::Until([&] { return flag; })));
    scheduler().Start(owner, C_StampResume(&whileAt, Wait::While([&] { return !flag; })));
    // Both variables keep start + 1 from the first round until the new waits end. Three frames
    // reach start + 4 with the flag down; the next one, start + 5, finds it up.
    engine.RunFrames(3);
    EXPECT_EQ(untilAt, start + 1);
    flag = true;
    engine.Frame();
    EXPECT_EQ(untilAt, start + 5);
    EXPECT_EQ(whileAt, start + 5);
}

Routine C_Child(Trace* trace, bool waits) {
    trace->push_back("child.begin");
    if (waits) co_await Wait::Frames(1);
    trace->push_back("child.end");
}

// Each co_await hands control to the child and gets it back in the same frame in which the child
// ends, so the cost in frames is that of the child's own waits.
Routine C_Parent(Trace* trace, bool childWaits) {
    trace->push_back("parent.begin");
    co_await C_Child(trace, childWaits);
    trace->push_back("parent.after");
    co_await C_Child(trace, childWaits);
    trace->push_back("parent.end");
}

TEST_F(SchedulerTest, AwaitedRoutineRunsInlineAndResumesItsCallerWhenItEnds) {
    scheduler().Start(owner, C_Parent(&trace, true));
    EXPECT_EQ(trace, (Trace{"parent.begin", "child.begin"}));
    engine.Frame();
    EXPECT_EQ(trace, (Trace{"parent.begin", "child.begin", "child.end", "parent.after", "child.begin"}));
    engine.Frame();
    EXPECT_EQ(trace.back(), "parent.end");

    trace.clear();
    scheduler().Start(owner, C_Parent(&trace, false));
    EXPECT_EQ(trace, (Trace{"parent.begin", "child.begin", "child.end", "parent.after", "child.begin",
                            "child.end", "parent.end"}))
        << "a child that never waits does not cost a frame";
}

TEST_F(SchedulerTest, HandleIgnoreKeepsTheRunningRoutineAndReplaceKillsIt) {
    int live = 0;
    RoutineHandle handle;
    EXPECT_TRUE(handle.Start(owner, C_Ticker(&trace, "a", &live)));
    EXPECT_FALSE(handle.Start(owner, C_Ticker(&trace, "b", &live), StartMode::Ignore));
    EXPECT_EQ(live, 1) << "the dropped routine's frame is freed";
    engine.Frame();
    // There is no b0: the body of the ignored routine never began.
    EXPECT_EQ(trace, (Trace{"a0", "a1"}));

    EXPECT_TRUE(handle.Start(owner, C_Ticker(&trace, "c", &live), StartMode::Replace));
    EXPECT_EQ(live, 1);
    engine.Frame();
    EXPECT_EQ(trace, (Trace{"a0", "a1", "c0", "c1"}));
    {
        RoutineHandle scoped;
        scoped.Start(owner, C_Ticker(&trace, "d", &live));
        EXPECT_EQ(live, 2);
    }
    EXPECT_EQ(live, 1) << "a handle's destructor kills its routine";
    handle.Kill();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(live, 0);
}

// The wait is four frames of 0.25 s, two before the pause and two after it. The ten paused frames
// last 2.5 s, longer than the entire wait, so a wait that kept counting would show up.
TEST_F(SchedulerTest, PauseHoldsTheRemainingWait) {
    int64_t resumed = 0;
    RoutineHandle handle;
    handle.Start(owner, C_StampResume(&resumed, Wait::Seconds(1.0)));
    engine.RunFrames(2);  // half of the wait
    handle.Pause();
    EXPECT_TRUE(handle.IsPaused());
    engine.RunFrames(10);
    EXPECT_EQ(resumed, 0);
    handle.Resume();
    EXPECT_FALSE(handle.IsPaused());
    engine.Frame();
    EXPECT_EQ(resumed, 0);
    engine.Frame();
    EXPECT_EQ(resumed, Time::frameCount());
    EXPECT_FALSE(handle.IsRunning());
}

// Waits on a condition that stays false, so its frame is freed only when something else ends the
// routine; onFree then samples the state at that moment.
Routine C_Guarded(int* live, std::function<void()> onFree) {
    FrameProbe probe(live, std::move(onFree));
    co_await Wait::Until([] { return false; });
}

TEST_F(SchedulerTest, RoutineDiesWithItsOwnerBeforeTheOwnerIsFreed) {
    int live = 0;
    auto* object = GameObject::Create("Doomed");
    auto* host = object->AddComponent<Host>();
    bool ownerAliveAtFree = false;
    // The token is taken beforehand so that the callback can ask about the owner without touching
    // it.
    const LifeToken life = host->Lifetime();
    scheduler().Start(host, C_Guarded(&live, [&] { ownerAliveAtFree = IsAlive(life); }));
    scheduler().Start(object, C_Guarded(&live, {}));
    EXPECT_EQ(live, 2);
    Destroy(object);
    engine.Frame();
    EXPECT_EQ(live, 0);
    EXPECT_TRUE(ownerAliveAtFree) << "the frame goes while what it points at still exists";
}

TEST_F(SchedulerTest, WhileActiveRoutinesStopWhenTheirObjectIsDeactivated) {
    auto* parent = GameObject::Create("Parent");
    auto* host = GameObject::Create("Child", parent)->AddComponent<Host>();
    scheduler().Start(host, C_Guarded(&bound, {}), OwnerBinding::WhileActive);
    scheduler().Start(host, C_Guarded(&free, {}));
    // The host sits on the child, so this also shows that deactivating a parent reaches the
    // routines below it.
    parent->SetActive(false);
    EXPECT_EQ(bound, 0) << "stopped at once, not at the next frame";
    EXPECT_EQ(free, 1);
    EXPECT_TRUE(scheduler().Start(host, C_Guarded(&bound, {}), OwnerBinding::WhileActive).expired())
        << "an inactive owner cannot start a bound routine";
    EXPECT_EQ(bound, 0);
}

class SelfKiller : public Component {
  public:
    RoutineHandle own, other;
    Trace* trace = nullptr;
    // A kill from inside does not cut the step short: the code up to the next co_await still runs,
    // and the routine is not resumed after that.
    Routine C_KillSelf() {
        trace->push_back("self.begin");
        co_await Wait::Frames(1);
        own.Kill();
        trace->push_back("self.rest of step");
        co_await Wait::Frames(1);
        trace->push_back("self.never");
    }
    Routine C_KillOther() {
        co_await Wait::Frames(1);
        other.Kill();
        trace->push_back("killer.done");
    }
};

TEST_F(SchedulerTest, KillFromInsideOrFromAnotherRoutineInTheSameTick) {
    auto* k = GameObject::Create("K")->AddComponent<SelfKiller>();
    k->trace = &trace;
    int live = 0;
    k->own.Start(k, k->C_KillSelf());
    scheduler().Start(k, k->C_KillOther());
    k->other.Start(k, C_Ticker(&trace, "victim", &live));  // due in the same tick, after its killer
    engine.RunFrames(3);
    // victim1 is missing because the kill takes effect within the very tick that was about to
    // resume the victim.
    EXPECT_EQ(trace, (Trace{"self.begin", "victim0", "self.rest of step", "killer.done"}));
    EXPECT_FALSE(k->own.IsRunning());
    EXPECT_EQ(live, 0);
    EXPECT_EQ(scheduler().RunningCount(), 0u);
}

class Restarter : public Component {
  public:
    RoutineHandle flow;
    Trace* trace = nullptr;
    int* live = nullptr;
    Routine C_First() {
        FrameProbe probe(live);
        co_await Wait::Frames(1);
        // Start runs C_Second up to its wait before it returns, so second.begin is recorded ahead
        // of the next line.
        flow.Start(this, C_Second(), StartMode::Replace);  // replaces the routine that is running now
        trace->push_back("first.after replace");
        // The replaced routine has to survive until its step reaches this wait, because it is
        // still using its frame.
        co_await Wait::Frames(1);
        trace->push_back("first.never");
    }
    Routine C_Second() {
        FrameProbe probe(live);
        trace->push_back("second.begin");
        co_await C_Nested();
        trace->push_back("second.never");
    }
    Routine C_Nested() {
        FrameProbe probe(live);
        co_await Wait::Until([] { return false; });
    }
};

TEST_F(SchedulerTest, ARoutineCanReplaceItselfAndKillingFreesNestedFrames) {
    auto* r = GameObject::Create("R")->AddComponent<Restarter>();
    r->trace = &trace;
    r->live = &free;
    r->flow.Start(r, r->C_First());
    engine.RunFrames(3);
    EXPECT_EQ(trace, (Trace{"second.begin", "first.after replace"}));
    EXPECT_EQ(free, 2) << "the replaced routine's frame is gone; the new one and its nested one remain";
    EXPECT_TRUE(r->flow.IsRunning());
    // The handle holds the outer routine; killing it takes the awaited C_Nested along, so both
    // probes go.
    r->flow.Kill();
    EXPECT_EQ(free, 0);
}

TEST_F(SchedulerTest, DelayedCallAndRepeatingTimerKeepTheirBeat) {
    auto& c = static_cast<ManualClock&>(clock());
    c.SetFrameDuration(0.375);  // 3/8 s: a drifting timer would slip by an eighth each beat
    const double start = Time::time();
    std::vector<double> delayed, beats;
    scheduler().CallDelayed(owner, 0.5, [&] { delayed.push_back(Time::time() - start); });
    RoutineHandle timer;
    timer.Start(owner, Scheduler::Repeating(1, 1, [&] { beats.push_back(Time::time() - start); }));
    engine.RunFrames(8);
    EXPECT_EQ(delayed, (std::vector<double>{0.75}));
    // Beats are due at 1, 2 and 3 s and fire in the first frame at or after that: frames 3, 6 and
    // 8. Counting each beat from the late firing of the one before would put the third at 3.375 s,
    // a frame beyond this run.
    EXPECT_EQ(beats, (std::vector<double>{1.125, 2.25, 3.0}));
    timer.Kill();
    engine.RunFrames(8);
    EXPECT_EQ(beats.size(), 3u);
}

Routine C_Throws(Trace* trace) {
    co_await Wait::Frames(1);
    trace->push_back("throwing");
    throw std::runtime_error("boom");
}

TEST_F(SchedulerTest, ARoutineThatThrowsIsLoggedAndStopped) {
    std::vector<std::string> lines;
    const int sink = Log::AddSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    // The sink still receives the line with the console off; muting keeps the expected error out
    // of the test output.
    Log::SetConsoleEnabled(false);
    RoutineHandle handle;
    handle.Start(owner, C_Throws(&trace));
    engine.Frame();
    Log::SetConsoleEnabled(true);
    // The sink refers to the local lines, so it must be gone before they are.
    Log::RemoveSink(sink);
    EXPECT_FALSE(handle.IsRunning());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "[Scheduler] A routine stopped with an exception: boom");
}

class Store : public DataAsset {};

TEST_F(SchedulerTest, RoutinesOfDataAssetsAndUnfinishedOnesAreFreedWithTheEngine) {
    int live = 0;
    {
        // The inner scope makes the engine's destructor run before the count is checked. The
        // awaited conditions never come true, so nothing else would free these frames.
        Engine other(std::make_unique<ManualClock>());
        auto* store = DataAsset::Create<Store>();
        other.scheduler().Start(store, C_Guarded(&live, {}));
        other.scheduler().Start(GameObject::Create("G"), C_Guarded(&live, {}));
        EXPECT_EQ(live, 2);
    }
    EXPECT_EQ(live, 0);
}

}  // namespace
}  // namespace gridlark::platform
