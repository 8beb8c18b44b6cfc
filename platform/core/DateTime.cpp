/*
 * Converts between calendar dates and tick counts and does date arithmetic on the ticks. Dates
 * become day numbers through DaysFromCivil, and the part getters and AddMonths go back through
 * CivilFromDays, so the two must stay exact inverses. Results outside years 1 to 9999 are clamped.
 */
#include "platform/core/DateTime.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gridlark::platform {
namespace {

// Days since 0001-01-01 for a proleptic Gregorian date (Howard Hinnant's civil algorithms, shifted).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years start in March here, which puts the leap day last. 0001-01-01 becomes year 0 with doy
    // 306, so the result is day 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // The fraction yields the days before each month counted from March: 0, 31, 61 and so on.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 306;  // 0000-03-01 based, minus the days to 0001-01-01
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 306;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. The last term matters on the final day of an
    // era: doe 146096 gives 145999 / 365 = 399, where without it the year would be 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

}  // namespace

TimeSpan TimeSpan::FromUnits(double value, int64_t unit) {
    const double ticks = std::round(value * static_cast<double>(unit));
    // The negated comparison also catches NaN, which becomes MaxValue instead of reaching the
    // undefined cast to an integer.
    if (!(ticks < 9.2e18)) return MaxValue();
    if (!(ticks > -9.2e18)) return MinValue();
    return TimeSpan(static_cast<int64_t>(ticks));
}

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool DateTime::IsValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : _kind(kind) {
    if (!IsValidDate(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59 || millisecond < 0 || millisecond > 999) {
        // Leaves the ticks at 0, though the requested kind is kept.
        return;
    }
    _ticks = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
             millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::FromUnixSeconds(int64_t seconds, DateTimeKind kind) {
    return DateTime(0, kind).AddTicks(UnixEpochTicks).AddTicks(seconds * TimeSpan::TicksPerSecond);
}

void DateTime::Civil(int& year, int& month, int& day) const {
    CivilFromDays(_ticks / TimeSpan::TicksPerDay, year, month, day);
}

int DateTime::Year() const {
    int y, m, d;
    Civil(y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    Civil(y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    Civil(y, m, d);
    return d;
}

int DateTime::DayOfYear() const {
    int y, m, d;
    Civil(y, m, d);
    return static_cast<int>(_ticks / TimeSpan::TicksPerDay - DaysFromCivil(y, 1, 1)) + 1;
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    // Compares with the room left, because the sum itself could overflow.
    if (ticks > 0 && _ticks > MaxTicks - ticks) return DateTime(MaxTicks, _kind);
    if (ticks < 0 && ticks < -_ticks) return DateTime(0, _kind);  // -ticks overflows for the smallest span
    return DateTime(_ticks + ticks, _kind);
}

DateTime DateTime::AddMonths(int months) const {
    int y, m, d;
    Civil(y, m, d);
    // Counts months from year 0. For 2023-01-31 plus one month the total is 24277, giving year
    // 2023 and month 2, and the day is then cut to 28.
    int64_t total = static_cast<int64_t>(y) * 12 + (m - 1) + months;
    const int64_t newYear = total / 12;
    const int newMonth = static_cast<int>(total % 12) + 1;
    // A negative total can leave newMonth below 1, so this return has to precede its use.
    if (newYear < 1) return DateTime(0, _kind);
    if (newYear > 9999) return DateTime(MaxTicks, _kind);
    const int newDay = std::min(d, DaysInMonth(static_cast<int>(newYear), newMonth));
    return DateTime(
        DaysFromCivil(newYear, newMonth, newDay) * TimeSpan::TicksPerDay + _ticks % TimeSpan::TicksPerDay,
        _kind);
}

}  // namespace gridlark::platform
