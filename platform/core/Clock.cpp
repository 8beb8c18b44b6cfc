#include "platform/core/Clock.h"

#include <chrono>
#include <ctime>

namespace gridlark::platform {

void Clock::BeginFrame() {
    const double elapsed = ElapsedSinceLastFrame();
    _unscaledDeltaTime = static_cast<float>(elapsed > _maxDelta ? _maxDelta : elapsed);
    _deltaTime = _unscaledDeltaTime * _timeScale;
    _unscaledTime += _unscaledDeltaTime;
    _time += _deltaTime;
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
    _utc = _utc + TimeSpan::FromSeconds(_frameDuration);
    return _frameDuration;
}

}  // namespace gridlark::platform
