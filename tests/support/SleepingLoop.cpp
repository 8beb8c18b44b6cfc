#include "support/SleepingLoop.h"

#include <algorithm>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/MainThreadQueue.h"

namespace gridlark::testing {

using namespace platform;

SleepingLoop::SleepingLoop(TestApp& p_app)
    : _app(p_app),
      _loop(
          p_app.engine(), [this](double p_seconds) { Sleep(p_seconds); }, [] { return 0.0; }) {}

bool SleepingLoop::Run(double p_seconds, const std::function<bool()>& p_done) {
    _end = Time::unscaledTime() + p_seconds;
    while (!(p_done && p_done()) && Time::unscaledTime() < _end) {
        if (std::exchange(_asleep, false)) ++_wakes;
        _loop.RunFrame();
    }
    return !p_done || p_done();
}

void SleepingLoop::Sleep(double p_seconds) {
    ManualClock& clock = _app.clock();
    Engine& engine = _app.engine();
    const double frame = clock.FrameDuration();
    _lastSleep = p_seconds;
    // The run ends inside a long sleep as input would end it: the next frame moves nothing yet, and is
    // no wake of the loop's own.
    const double planned = p_seconds;
    p_seconds = std::min(p_seconds, std::max(frame, _end - Time::unscaledTime()));
    if (p_seconds > frame) _slept += p_seconds;
    _asleep = p_seconds > frame && p_seconds >= planned;
    double stepped = 0;
    // The frames before the wake-up's own frame, where nothing is due.
    for (; stepped + 2 * frame < p_seconds; stepped += frame) {
        if (!MainThreadQueue::Shared().IsEmpty()) return;  // posted work wakes the real loop here
        const int64_t drawn = engine.RenderedFrames();
        engine.Frame();
        if (engine.RenderedFrames() != drawn) _drawnWhileAsleep.push_back(Time::unscaledTime());
    }
    clock.Pass(p_seconds - stepped);
}

}  // namespace gridlark::testing
