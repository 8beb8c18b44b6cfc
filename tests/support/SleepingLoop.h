#pragma once
// The shipped sleeping frame loop on a test app's manual clock. Every sleep the loop plans is first
// stepped in fixed frames: one of them drawing something before the wake-up is a thing that moved while
// the loop slept because it did not ask for frames, which the real binary would show frozen.
#include <functional>
#include <vector>

#include "platform/core/FrameLoop.h"
#include "support/TestApp.h"

namespace gridlark::testing {

class SleepingLoop {
  public:
    explicit SleepingLoop(TestApp& p_app);

    // The loop's frames until `p_done` holds or the clock has moved on by the given seconds; whether it
    // holds (true without one).
    bool Run(double p_seconds, const std::function<bool()>& p_done = {});
    // Clock times (unscaled) of the fixed frames that drew something inside a planned sleep.
    const std::vector<double>& drawnWhileAsleep() const { return _drawnWhileAsleep; }
    double sleptSeconds() const { return _slept; }
    // The sleep the loop planned last, in seconds.
    double lastSleep() const { return _lastSleep; }
    // Frames the loop ran after a sleep longer than a frame: each is a wake of the real loop.
    int wakes() const { return _wakes; }

  private:
    void Sleep(double p_seconds);

    TestApp& _app;
    platform::FrameLoop _loop;
    std::vector<double> _drawnWhileAsleep;
    double _slept = 0;
    double _lastSleep = 0;
    double _end = 0;
    int _wakes = 0;
    bool _asleep = false;
};

}  // namespace gridlark::testing
