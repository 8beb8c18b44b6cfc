#pragma once
// Runs the engine's frames at its target rate while there is work, and sleeps in between until the
// next due routine, tween or timer, or until input arrives (the waiter returns early on input).
#include <functional>

namespace gridlark::platform {

class Engine;

class FrameLoop {
  public:
    // Blocks for up to the given seconds; returns earlier when input or a wake-up arrives.
    using Waiter = std::function<void(double seconds)>;
    // Monotonic real seconds, for the time a frame took.
    using Stopwatch = std::function<double()>;

    FrameLoop(Engine& engine, Waiter wait, Stopwatch now = SteadySeconds);

    // One frame, then the wait until the next one has work; none after a frame that asked the engine to
    // quit.
    void RunFrame();
    // The wait after the last frame, in seconds (0 when the next frame followed at once).
    double lastWait() const { return _lastWait; }

    static double SteadySeconds();
    // The longest sleep. What follows the clock asks for its own wake-up (a due routine, delayed call or
    // timer); this only bounds how long a change of the wall clock itself (set by hand, a new time
    // zone) goes unseen on a label that waits for its next change.
    static constexpr double kLongestSleep = 60.0;
    // Wake-ups come this much after the due time, so the frame that follows finds the work due.
    static constexpr double kWakeMargin = 0.0005;

  private:
    Engine& _engine;
    Waiter _wait;
    Stopwatch _now;
    double _lastWait = 0;
};

}  // namespace gridlark::platform
