/*
 * Building a span, whether from a tick count, whole components or a fractional number of one unit,
 * ends in the single 64-bit count _ticks. The readers and operators derive their results from that
 * count alone, so spans built from different units mix and compare freely.
 */
#pragma once
// A signed duration in ticks of 100 ns.
#include <compare>
#include <cstdint>
#include <limits>

namespace gridlark::platform {

class TimeSpan {
  public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : _ticks(ticks) {}
    // Components need not stay within their usual ranges or share a sign, since they are simply
    // summed: (0, 90, 0) reads back as 1 hour and 30 minutes.
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : _ticks(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}
    // A fourth argument turns the first into days: (1, 2, 3) is just over an hour, (1, 2, 3, 4)
    // more than a day.
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : _ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
                 seconds * TicksPerSecond + milliseconds * TicksPerMillisecond) {}

    static TimeSpan FromDays(double v) { return FromUnits(v, TicksPerDay); }
    static TimeSpan FromHours(double v) { return FromUnits(v, TicksPerHour); }
    static TimeSpan FromMinutes(double v) { return FromUnits(v, TicksPerMinute); }
    static TimeSpan FromSeconds(double v) { return FromUnits(v, TicksPerSecond); }
    static TimeSpan FromMilliseconds(double v) { return FromUnits(v, TicksPerMillisecond); }
    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(std::numeric_limits<int64_t>::max()); }
    static constexpr TimeSpan MinValue() { return TimeSpan(std::numeric_limits<int64_t>::min()); }

    constexpr int64_t Ticks() const { return _ticks; }
    // Components, truncated towards zero as the usual time-span types do.
    constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    // The remainder keeps the sign of the span: -90 seconds gives Minutes() -1 and Seconds() -30,
    // while TotalMinutes() gives -1.5.
    constexpr int Hours() const { return static_cast<int>((_ticks / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((_ticks / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((_ticks / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((_ticks / TicksPerMillisecond) % 1000); }
    // Converting before the division keeps the fraction: 15,000,000 ticks give 1.5 from
    // TotalSeconds() but 1 from Seconds().
    constexpr double TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(_ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(_ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(_ticks) / TicksPerMillisecond; }

    constexpr TimeSpan Duration() const { return TimeSpan(_ticks < 0 ? -_ticks : _ticks); }
    constexpr TimeSpan operator-() const { return TimeSpan(-_ticks); }
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(_ticks + o._ticks); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(_ticks - o._ticks); }
    constexpr TimeSpan& operator+=(TimeSpan o) {
        _ticks += o._ticks;
        return *this;
    }
    constexpr TimeSpan& operator-=(TimeSpan o) {
        _ticks -= o._ticks;
        return *this;
    }
    // Compares the signed tick counts and also supplies ==, so a negative span sorts below Zero()
    // however long it is.
    constexpr auto operator<=>(const TimeSpan&) const = default;

  private:
    static TimeSpan FromUnits(double value, int64_t unit);
    int64_t _ticks = 0;
};

}  // namespace gridlark::platform
