#pragma once
// A calendar date and time in ticks of 100 ns since 0001-01-01 00:00:00 (proleptic Gregorian).
// Comparison and subtraction look at ticks only, never at the kind.
#include <algorithm>
#include <compare>
#include <cstdint>

#include "platform/core/TimeSpan.h"

namespace gridlark::platform {

enum class DateTimeKind : int32_t { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek : int32_t { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
  public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999LL;  // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000LL;

    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : _ticks(ticks), _kind(kind) {}
    // Out-of-range parts give MinValue; check IsValidDate first when the parts come from outside.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(0); }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    static bool IsValidDate(int year, int month, int day);
    static DateTime FromUnixSeconds(int64_t seconds, DateTimeKind kind = DateTimeKind::Utc);
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value._ticks, kind); }

    constexpr int64_t Ticks() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((_ticks / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((_ticks / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((_ticks / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((_ticks / TimeSpan::TicksPerMillisecond) % 1000); }
    DayOfWeek GetDayOfWeek() const {
        return static_cast<DayOfWeek>((_ticks / TimeSpan::TicksPerDay + 1) % 7);
    }
    int DayOfYear() const;
    DateTime Date() const { return DateTime(_ticks - _ticks % TimeSpan::TicksPerDay, _kind); }
    TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }
    int64_t ToUnixSeconds() const { return (_ticks - UnixEpochTicks) / TimeSpan::TicksPerSecond; }

    // Additions saturate at MinValue and MaxValue instead of overflowing.
    DateTime AddTicks(int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }
    DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
    DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    DateTime AddMilliseconds(double ms) const { return Add(TimeSpan::FromMilliseconds(ms)); }
    // Calendar months; the day is clamped to the length of the target month.
    DateTime AddMonths(int months) const;
    // Beyond 10,000 years any date saturates, so the month count is bounded before it can overflow.
    DateTime AddYears(int years) const { return AddMonths(std::clamp(years, -10000, 10000) * 12); }

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }
    TimeSpan operator-(DateTime other) const { return TimeSpan(_ticks - other._ticks); }
    constexpr bool operator==(const DateTime& o) const { return _ticks == o._ticks; }
    constexpr auto operator<=>(const DateTime& o) const { return _ticks <=> o._ticks; }

  private:
    void Civil(int& year, int& month, int& day) const;
    int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

}  // namespace gridlark::platform
