/*
 * Converts dates and time spans to and from text. Parsing runs on a small cursor whose readers are
 * chained with &&, so the first mismatch ends the attempt. A date is tried in the fixed form that
 * DateToString writes, then in a looser form with optional time, fraction and AM or PM; both end
 * in Build, which checks the ranges. The public functions differ mainly in how they report bad
 * text: an empty optional, an exception, or a fallback value.
 */
#include "foundation/DateTimeUtils.h"

#include <fmt/format.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "platform/core/Log.h"

namespace gridlark {
namespace {

using platform::DateTime;
using platform::TimeSpan;

// Reads the text left to right; every reader returns false and consumes nothing useful on a mismatch.
struct Cursor {
    std::string_view text;
    // Stays at or below text.size(); Word relies on this when it subtracts the two unsigned
    // values.
    size_t at = 0;

    bool Done() const { return at == text.size(); }
    bool Char(char c) {
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }
    void Spaces() {
        while (Char(' ')) {
        }
    }
    // A number of p_min to p_max decimal digits.
    bool Number(int& o_value, size_t p_min, size_t p_max, size_t* o_digits = nullptr) {
        size_t n = 0;
        int64_t value = 0;
        // Stops at p_max even if more digits follow. With a maximum of 2, "123" gives 12 and
        // leaves the "3", on which the next expected separator then fails.
        while (at + n < text.size() && n < p_max && text[at + n] >= '0' && text[at + n] <= '9') {
            value = value * 10 + (text[at + n] - '0');
            ++n;
        }
        if (n < p_min) return false;
        at += n;
        // The cast loses nothing here: the longest number asked for in this code has 8 digits.
        o_value = static_cast<int>(value);
        if (o_digits) *o_digits = n;
        return true;
    }
    bool Word(std::string_view p_word) {  // case-insensitive
        if (text.size() - at < p_word.size()) return false;
        for (size_t i = 0; i < p_word.size(); ++i) {
            // Just the text is converted, so p_word has to be given in capitals.
            if (std::toupper(static_cast<unsigned char>(text[at + i])) != p_word[i]) return false;
        }
        at += p_word.size();
        return true;
    }
};

std::optional<DateTime> Build(int y, int mo, int d, int h, int mi, int s, int64_t fractionTicks) {
    // Upper limits are enough for the time, as the cursor reads digits without a sign. The date
    // check also catches days a month does not have, such as 2023-02-29.
    if (!DateTime::IsValidDate(y, mo, d) || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return DateTime(y, mo, d, h, mi, s).AddTicks(fractionTicks);
}

std::optional<DateTime> ParseExact(std::string_view p_text) {
    Cursor c{p_text};
    // Left unset on purpose of the chain below: Build is reached only when each of the six has
    // been read.
    int y, mo, d, h, mi, s;
    if (c.Number(y, 4, 4) && c.Char('-') && c.Number(mo, 2, 2) && c.Char('-') && c.Number(d, 2, 2) &&
        c.Char(' ') && c.Number(h, 2, 2) && c.Char(':') && c.Number(mi, 2, 2) && c.Char(':') &&
        c.Number(s, 2, 2) && c.Done()) {
        return Build(y, mo, d, h, mi, s, 0);
    }
    return std::nullopt;
}

// The time after a date: "H:mm[:ss[.fffffff]] [AM|PM]".
bool ParseTime(Cursor& c, int& o_hour, int& o_minute, int& o_second, int64_t& o_fraction) {
    // Seconds and fraction are written only if present, so the caller must set them to 0 first.
    if (!c.Number(o_hour, 1, 2) || !c.Char(':') || !c.Number(o_minute, 2, 2)) return false;
    if (c.Char(':')) {
        if (!c.Number(o_second, 2, 2)) return false;
        if (c.Char('.')) {
            int digits = 0;
            size_t n = 0;
            if (!c.Number(digits, 1, 7, &n)) return false;
            o_fraction = digits;
            // Scales the digits to seven places, the size of a tick: ".25" reads 25 with n = 2,
            // and five multiplications give 2,500,000 ticks, a quarter of a second.
            for (size_t i = n; i < 7; ++i) o_fraction *= 10;
        }
    }
    c.Spaces();
    const bool am = c.Word("AM"), pm = !am && c.Word("PM");
    if (am || pm) {
        if (o_hour < 1 || o_hour > 12) return false;
        // The remainder turns 12 into 0 before the half day is added: 12 AM gives 0, 12 PM gives
        // 12 and 3 PM gives 15. Hours outside 1 to 12 were refused above.
        o_hour = o_hour % 12 + (pm ? 12 : 0);
    }
    return true;
}

std::optional<DateTime> ParseGeneral(std::string_view p_text) {
    while (!p_text.empty() && (p_text.front() == ' ' || p_text.front() == '\t')) p_text.remove_prefix(1);
    while (!p_text.empty() && (p_text.back() == ' ' || p_text.back() == '\t')) p_text.remove_suffix(1);
    Cursor c{p_text};
    int a, b, third;
    size_t aDigits = 0, thirdDigits = 0;
    if (!c.Number(a, 1, 4, &aDigits)) return std::nullopt;
    // The zero character stands for the end of the text and is refused by the next test.
    const char separator = c.at < p_text.size() ? p_text[c.at] : '\0';
    if (separator != '-' && separator != '/') return std::nullopt;
    ++c.at;
    // The second separator must equal the first, so "2024-3/5" is refused.
    if (!c.Number(b, 1, 2) || !c.Char(separator) || !c.Number(third, 1, 4, &thirdDigits)) return std::nullopt;
    int y, mo, d;
    // The digit counts decide the order. Four digits in front mean year first, with either
    // separator; a four-digit year at the end is taken as month/day/year and needs slashes, so
    // "3-5-2024" is refused.
    if (aDigits == 4 && thirdDigits <= 2) {
        y = a, mo = b, d = third;  // 2024-03-05, 2024/3/5
    } else if (separator == '/' && thirdDigits == 4) {
        mo = a, d = b, y = third;  // 3/5/2024
    } else {
        return std::nullopt;
    }
    int h = 0, mi = 0, s = 0;
    int64_t fraction = 0;
    if (!c.Done()) {
        if (!c.Char('T') && !c.Char(' ')) return std::nullopt;
        c.Spaces();
        if (!ParseTime(c, h, mi, s, fraction) || !c.Done()) return std::nullopt;
    }
    return Build(y, mo, d, h, mi, s, fraction);
}

}  // namespace

std::string DateTimeUtils::DateToString(DateTime p_date) {
    // Fixed widths with leading zeros make the text sort in date order and match ParseExact.
    // Fractions of a second are dropped.
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", p_date.Year(), p_date.Month(), p_date.Day(),
                       p_date.Hour(), p_date.Minute(), p_date.Second());
}

std::optional<DateTime> DateTimeUtils::TryStringToDate(std::string_view p_text) {
    if (auto exact = ParseExact(p_text)) return exact;
    return ParseGeneral(p_text);
}

DateTime DateTimeUtils::StringToDate(std::string_view p_text) {
    if (auto date = TryStringToDate(p_text)) return *date;
    throw std::invalid_argument("String was not recognized as a valid DateTime.");
}

DateTime DateTimeUtils::StringToDateOrMin(std::string_view p_text, std::string_view p_context) {
    if (auto date = TryStringToDate(p_text)) return *date;
    // The log line quotes at most 40 characters, so a long wrong text does not flood the log.
    platform::Log::Warningf("[DateTimeUtils] {}: \"{}\" is no date; using the smallest date", p_context,
                            p_text.substr(0, 40));
    return DateTime::MinValue();
}

std::string DateTimeUtils::TimeSpanToString(TimeSpan p_span) {
    // Takes the span without its sign: minus one hour is written "00:01:00:00".
    const TimeSpan span = p_span.Duration();
    return fmt::format("{:02}:{:02}:{:02}:{:02}", span.Days(), span.Hours(), span.Minutes(), span.Seconds());
}

TimeSpan DateTimeUtils::StringToTimeSpan(std::string_view p_text) {
    Cursor c{p_text};
    int d, h, m, s;
    if (c.Number(d, 2, 8) && c.Char(':') && c.Number(h, 2, 2) && c.Char(':') && c.Number(m, 2, 2) &&
        c.Char(':') && c.Number(s, 2, 2) && c.Done() && h < 24 && m < 60 && s < 60 &&
        d < TimeSpan::MaxValue().Ticks() / TimeSpan::TicksPerDay) {  // more days than a span holds
        return TimeSpan(static_cast<int64_t>(d) * TimeSpan::TicksPerDay + h * TimeSpan::TicksPerHour +
                        m * TimeSpan::TicksPerMinute + s * TimeSpan::TicksPerSecond);
    }
    // Malformed text gives the same result as "00:00:00:00"; a caller cannot tell the two apart.
    return TimeSpan::Zero();
}

int DateTimeUtils::DaysInYear(DateTime p_date) {
    // The smallest date is also what StringToDateOrMin returns for unreadable text, so -1 marks a
    // missing date instead of giving the length of year 1.
    if (p_date == DateTime::MinValue()) return -1;
    return DateTime::IsLeapYear(p_date.Year()) ? 366 : 365;
}

}  // namespace gridlark
