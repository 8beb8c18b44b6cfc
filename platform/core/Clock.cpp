#include "platform/core/Clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <utility>

namespace gridlark::platform {

void Clock::BeginFrame() {
    const double elapsed = ElapsedSinceLastFrame();
    // A planned sleep counts in full towards the clock's time, so timers stay on the second, but it is
    // no motion: the frame's delta is only the time the loop was awake, so a tween that input starts
    // after a long sleep does not leap.
    const double slept = std::min(elapsed, std::exchange(_idleAllowance, 0.0));
    const double awake = elapsed - slept;
    _unscaledDeltaTime = static_cast<float>(awake > _maxDelta ? _maxDelta : awake);
    _deltaTime = _unscaledDeltaTime * _timeScale;
    _unscaledTime += _unscaledDeltaTime + slept;
    _time += _deltaTime + slept * _timeScale;
    ++_frameCount;
}

namespace {
int64_t SteadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

SystemClock::SystemClock() : _lastSteadyNs(SteadyNs()) {}

double SystemClock::ElapsedSinceLastFrame() {
    const int64_t now = SteadyNs();
    const double elapsed = static_cast<double>(now - _lastSteadyNs) / 1e9;
    _lastSteadyNs = now;
    return elapsed;
}

DateTime SystemClock::UtcNow() const {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
    return DateTime(DateTime::UnixEpochTicks, DateTimeKind::Utc).AddTicks(ticks);
}

TimeSpan SystemClock::LocalOffset() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return TimeSpan::FromSeconds(static_cast<double>(local.tm_gmtoff));
}

double FixedStepClock::ElapsedSinceLastFrame() {
    if (_firstFrame) {
        _firstFrame = false;
        return 0.0;
    }
    return _frameSeconds;
}

ManualClock::ManualClock(DateTime utcStart) : _utc(DateTime::SpecifyKind(utcStart, DateTimeKind::Utc)) {
    SetMaximumDeltaTime(1e9f);  // a test that asks for long frames gets them
}

double ManualClock::ElapsedSinceLastFrame() {
    // The first frame has no predecessor: it takes no time, like a real engine's first frame.
    if (_firstFrame) {
        _firstFrame = false;
        return 0.0;
    }
    const double elapsed = _passed > 0 ? std::exchange(_passed, 0.0) : _frameDuration;
    _utc = _utc + TimeSpan::FromSeconds(elapsed);
    return elapsed;
}

}  // namespace gridlark::platform
