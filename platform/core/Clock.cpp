/*
 * Turns elapsed time from a derived clock into the frame's delta and running totals, and reads and
 * writes wall clock offsets as text. BeginFrame calls ElapsedSinceLastFrame once per frame, and
 * that call also moves the derived clock's own state, so a second call would take time from the
 * next frame. SystemClock measures real time, FixedStepClock returns a set length, and ManualClock
 * moves its wall time and wait clock along with its frames.
 */
#include "platform/core/Clock.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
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
    // With 2.0 s elapsed and 1.9 s allowed as idle, the delta is 0.1 s while unscaled time grows
    // by 2.0 s. The cap applies to the awake part alone, and what it cuts off is missing from the
    // totals too.
    _unscaledDeltaTime = static_cast<float>(awake > _maxDelta ? _maxDelta : awake);
    _deltaTime = _unscaledDeltaTime * _timeScale;
    _unscaledTime += _unscaledDeltaTime + slept;
    _time += _deltaTime + slept * _timeScale;
    ++_frameCount;
}

namespace {

struct WallUnit {
    char letter;
    int64_t ticks;
};
// Kept from largest to smallest, because FormatWallOffset divides by them in this order.
constexpr std::array<WallUnit, 4> kWallUnits{{{'d', TimeSpan::TicksPerDay},
                                              {'h', TimeSpan::TicksPerHour},
                                              {'m', TimeSpan::TicksPerMinute},
                                              {'s', TimeSpan::TicksPerSecond}}};
constexpr int64_t kLongestWallOffset = 3650 * TimeSpan::TicksPerDay;

}  // namespace

std::optional<TimeSpan> Clock::ParseWallOffset(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int64_t ticks = 0;
    while (!text.empty()) {
        int64_t count = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
        // A number without a unit is refused, and this test also keeps *end below from reading
        // past the text. A sign is accepted only at the front, so "1d-2h" fails.
        if (error != std::errc() || count < 0 || end == text.data() + text.size()) return std::nullopt;
        const auto unit = std::find_if(kWallUnits.begin(), kWallUnits.end(),
                                       [letter = *end](const WallUnit& u) { return u.letter == letter; });
        // Checked by division before multiplying, so a huge count cannot overflow: for hours the
        // limit is 87600. Units may repeat or come in any order, and their sum is checked again
        // below.
        if (unit == kWallUnits.end() || count > kLongestWallOffset / unit->ticks) return std::nullopt;
        ticks += count * unit->ticks;
        if (ticks > kLongestWallOffset) return std::nullopt;
        text.remove_prefix(static_cast<size_t>(end - text.data()) + 1);
    }
    return TimeSpan(negative ? -ticks : ticks);
}

std::string Clock::FormatWallOffset(TimeSpan offset) {
    const int64_t total = offset.Ticks();
    int64_t rest = total < 0 ? -total : total;
    std::string text = total < 0 ? "-" : "+";
    for (const WallUnit& unit : kWallUnits) {
        // For -90 minutes the sign is set first, then 1h is written and 30m remains, giving
        // "-1h30m". Parts below a second are dropped, and if only the sign is left the result is
        // "0m".
        if (rest >= unit.ticks) text += fmt::format("{}{}", rest / unit.ticks, unit.letter);
        rest %= unit.ticks;
    }
    return text.size() == 1 ? "0m" : text;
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
    // Subtracting as integers first keeps the nanoseconds exact; only the small difference becomes
    // a double.
    const double elapsed = static_cast<double>(now - _lastSteadyNs) / 1e9;
    _lastSteadyNs = now;
    return elapsed;
}

DateTime SystemClock::WallUtc() const {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // A tick is 100 nanoseconds.
    const int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
    return DateTime(DateTime::UnixEpochTicks, DateTimeKind::Utc).AddTicks(ticks);
}

TimeSpan SystemClock::LocalOffset() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds east of UTC with daylight saving included, so two hours ahead is
    // 7200.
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
    // Passed time replaces the frame length and is used up by one frame: after Pass(5) the frame
    // lasts 5 s, not 5 s plus 1/60. Time passed before the first frame waits for the second.
    const double elapsed = _passed > 0 ? std::exchange(_passed, 0.0) : _frameDuration;
    _utc = _utc + TimeSpan::FromSeconds(elapsed);
    _waits.Advance(elapsed);
    return elapsed;
}

}  // namespace gridlark::platform
