#include "platform/core/FrameLoop.h"

#include <algorithm>
#include <chrono>

#include "platform/core/Engine.h"

namespace gridlark::platform {

FrameLoop::FrameLoop(Engine& engine, Waiter wait, Stopwatch now) : _engine(engine) {
    _wait = std::move(wait);
    _now = std::move(now);
}

double FrameLoop::SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void FrameLoop::RunFrame() {
    const double start = _now();
    _engine.Frame();
    // A quit asked for in the frame (the window's close among its input) is for the caller to see now.
    if (_engine.QuitRequested()) {
        _lastWait = 0;
        return;
    }
    const double spent = _now() - start;
    const double frame = 1.0 / std::max(1, _engine.targetFrameRate);
    const double untilWork = std::min(_engine.SecondsUntilWork(), kLongestSleep);
    // The next frame comes at the frame rate's beat, or later when nothing is due before; both count from
    // the frame's start, so the frame's own time comes off the sleep and a wake-up is not late by it.
    const double wait = (untilWork > frame ? untilWork + kWakeMargin : frame) - spent;
    _lastWait = wait > 0 ? wait : 0;
    if (_lastWait <= 0) return;
    _engine.clock().AllowIdle(_lastWait - (frame - spent));
    _wait(_lastWait);
}

}  // namespace gridlark::platform
