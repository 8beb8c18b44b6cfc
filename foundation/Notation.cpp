/*
 * Turns amounts and durations into text by choosing a form from the size of the value and joining
 * the digits to unit words from the localization table. These conversions keep no state of their
 * own. RollNumbers does: it holds one routine handle per label in a shared map, and C_Roll writes
 * the intermediate amounts through SpacedNumber until the target shows. DirectionAngle is plain
 * geometry and uses none of this.
 */
#include "foundation/Notation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "foundation/LocalizationManager.h"
#include "platform/core/Scheduler.h"
#include "platform/ui/Text.h"

namespace gridlark {
namespace {

using L = LocalizationManager;

// The digits of |v| in groups of three from the right, at most p_groups groups; the leftmost group
// takes every digit beyond them. No leading zeros.
std::string Grouped(int64_t p_value, int p_groups) {
    // The 64-bit parameter lets even the lowest int be negated without overflow. 1234567 becomes
    // "1 234 567" with three groups and "1234 567" with two.
    const std::string digits = std::to_string(p_value < 0 ? -p_value : p_value);
    std::string out;
    size_t head = digits.size();
    std::string tail;
    // Stopping at three digits or fewer leaves at least one for the head, so 123 gets no leading
    // space.
    for (int g = 1; g < p_groups && head > 3; ++g) {
        tail = " " + digits.substr(head - 3, 3) + tail;
        head -= 3;
    }
    out = digits.substr(0, head) + tail;
    return (p_value < 0 ? "-" : "") + out;
}

std::string Pattern6(int p_value) { return Grouped(p_value, 2); }  // "### ###"
std::string Pattern9(int p_value) { return Grouped(p_value, 3); }  // "### ### ###"

std::string Word(int p_amount, const char* p_singular, const char* p_plural) {
    // Only exactly 1 takes the singular; 0 takes the plural.
    return fmt::format("{} {}", p_amount, L::GetKeyValue(p_amount == 1 ? p_singular : p_plural));
}
std::string Short(int p_amount, const char* p_key) {
    return fmt::format("{}{}", p_amount, L::GetKeyValue(p_key));
}

std::string MillionForm(int v) {
    // Both parts are cut, not rounded: 1990000 gives 1.9, and 2050000 has a tenth of 0 and shows
    // as a plain 2.
    const int M = v / 1000000, m = (v % 1000000) / 100000;
    if (m >= 1) return fmt::format("{}.{}{}", M, m, L::GetKeyValue("million_short"));
    return fmt::format("{}{}", M, L::GetKeyValue("million_short"));
}
std::string ThousandForm(int v, bool p_letterK) {
    // Cut in the same way, so 1999 gives 1.9. p_letterK matters only for whole thousands, where
    // 5000 becomes "5K".
    const int K = v / 1000, k = (v % 1000) / 100;
    if (k >= 1) return fmt::format("{}.{}{}", K, k, L::GetKeyValue("thousand_short"));
    if (p_letterK) return fmt::format("{}K", K);
    return fmt::format("{}{}", K, L::GetKeyValue("thousand_short"));
}

// One running roll per label, by the label's instance id.
std::map<int, std::unique_ptr<platform::RoutineHandle>>& Rolls() {
    static std::map<int, std::unique_ptr<platform::RoutineHandle>> rolls;
    return rolls;
}

platform::Routine C_Roll(platform::Text* p_label, int p_from, int p_to, int p_step,
                         std::function<void()> p_refit) {
    int64_t shown = p_from;  // wide, so a step past the end of the int range cannot overflow
    while (true) {
        // The last step is cut to p_to, so the equality test below is sure to end the loop. This
        // needs p_step to have the sign of the direction.
        shown =
            p_step > 0 ? std::min<int64_t>(shown + p_step, p_to) : std::max<int64_t>(shown + p_step, p_to);
        p_label->SetText(Notation::SpacedNumber(static_cast<int>(shown)));
        if (p_refit) p_refit();
        // Tested before the wait, so the routine ends as soon as the target is shown.
        if (shown == p_to) co_return;
        co_await platform::Wait::Seconds(0.03);
    }
}

}  // namespace

std::string Notation::SpacedNumber(int v) {
    if (v > 999999) return Pattern9(v);
    if (v == 0) return "0";
    if ((v >= 1 && v <= 999) || (v >= -999 && v <= -1)) return std::to_string(v);
    return Pattern6(v);
}

std::string Notation::SpacedNumberOverMillon(int v) {
    if (v == 0) return "0";
    // Negative amounts fall through without spaces: -1500 stays "-1500", where SpacedNumber writes
    // "-1 500".
    if (v >= 1000) return v > 999999 ? Pattern9(v) : Pattern6(v);
    return std::to_string(v);
}

std::string Notation::TrimNumber(int v, E_ValueTrimType p_type) {
    // Each case tests for millions before thousands, and what stays under its limit leaves the
    // switch to be spaced instead. With Over10k, 9999 gives "9 999" and 12345 gives 12.3 with the
    // thousands suffix. Negative amounts are never shortened.
    switch (p_type) {
        case E_ValueTrimType::Over1k:
            if (v > 999999) return MillionForm(v);
            if (v >= 1000) return ThousandForm(v, true);
            break;
        case E_ValueTrimType::Over10k:
            if (v > 999999) return MillionForm(v);
            if (v >= 10000) return ThousandForm(v, false);
            break;
        case E_ValueTrimType::Over100k:
            if (v > 999999) return MillionForm(v);
            if (v > 99999) return ThousandForm(v, true);
            break;
        case E_ValueTrimType::Over1M:
            if (v > 999999) return MillionForm(v);
            break;
        case E_ValueTrimType::None:
            break;
    }
    return v == 0 ? "0" : SpacedNumberOverMillon(v);
}

std::string Notation::SingleShortDate(int s) {
    // Days and minutes drop the remainder while hours are rounded: 5400 s and 9000 s both give 2
    // hours, and 86399 s gives 24 hours.
    if (s >= 86400) return Short(s / 86400, "days_short");
    // Hours to the nearest whole number, a tie going to the even one.
    if (s >= 3600) return Short(static_cast<int>(std::nearbyint(s / 3600.0)), "hours_short");
    if (s >= 60) return Short(s / 60, "minutes_short");
    return Short(s, "seconds_short");
}

std::string Notation::ShortDate(int s) {
    const auto two = [](int a, const char* ka, int b, const char* kb) {
        return fmt::format("{}{} {}{}", a, L::GetKeyValue(ka), b, L::GetKeyValue(kb));
    };
    // The limits are exclusive, so an exact unit shows in the smaller one: 86400 s reads as 24
    // hours 0 minutes and 60 s as 60 seconds. Zero and negative times reach the "finished" text.
    if (s > 86400) return two(s / 86400, "days_short", (s % 86400) / 3600, "hours_short");
    if (s > 3600) return two(s / 3600, "hours_short", (s % 3600) / 60, "minutes_short");
    if (s > 60) return two(s / 60, "minutes_short", s % 60, "seconds_short");
    if (s >= 1) return Short(s, "seconds_short");
    return L::GetKeyValue("finished_capital");
}

// Minutes run on past the hour: 3725 s gives "62:05".
std::string Notation::DigitalClock(int s) { return fmt::format("{:02}:{:02}", s / 60, s % 60); }

std::string Notation::SingleLongDate(int s) {
    if (s >= 86400) return Word(s / 86400, "day", "days");
    if (s >= 3600) return Word(s / 3600, "hour", "hours");
    if (s >= 60) return Word(s / 60, "minute", "minutes");
    return Word(s, "second", "seconds");
}

std::string Notation::LongDate(int s) {
    // Inclusive limits, unlike ShortDate: 86400 s is 1 day and 0 hours. Anything below the second
    // unit is dropped, so 3661 s gives 1 hour and 1 minute.
    if (s >= 86400) return Word(s / 86400, "day", "days") + ", " + Word((s % 86400) / 3600, "hour", "hours");
    if (s >= 3600) return Word(s / 3600, "hour", "hours") + ", " + Word((s % 3600) / 60, "minute", "minutes");
    if (s >= 60) return Word(s / 60, "minute", "minutes") + ", " + Word(s % 60, "second", "seconds");
    return Word(s, "second", "seconds");
}

std::string Notation::MinutesLongDate(int m) {
    if (m > 1440) return fmt::format("{} {}", m / 1440, L::GetKeyValue("days"));
    if (m == 1440) return fmt::format("1 {}", L::GetKeyValue("day"));
    if (m > 60) return fmt::format("{} {}", m / 60, L::GetKeyValue("hours"));
    if (m == 60) return fmt::format("1 {}", L::GetKeyValue("hour"));
    return fmt::format("{} {}", m, L::GetKeyValue("minutes"));
}

std::string Notation::HoursShortDate(int h) {
    if (h > 23) return Short(h / 24, "days_short");
    return Short(h, "hours_short");
}

std::string Notation::HoursLongDate(int h) {
    if (h <= 23) return Word(h, "hour", "hours");
    // All of 24 to 47 hours divide to 1, hence the fixed singular; 48 is the first to give 2.
    if (h <= 47) return fmt::format("1 {}", L::GetKeyValue("day"));
    return fmt::format("{} {}", h / 24, L::GetKeyValue("days"));
}

void Notation::RollNumbers(int p_NewValue, int& p_CachedValue, platform::Text* p_label,
                           std::function<void()> p_refit) {
    const int start = p_CachedValue;
    // Updated before the early return and before the count ends, so a roll begun during another
    // starts from the earlier target and not from the number on show.
    p_CachedValue = p_NewValue;
    auto& rolls = Rolls();
    // Drops finished rolls of all labels, or the map would keep an entry for each label ever
    // rolled.
    std::erase_if(rolls, [](const auto& p_entry) { return !p_entry.second->IsRunning(); });
    if (!p_label || p_NewValue == start) return;
    // Computed in double because the difference of two ints may not fit in an int.
    const double exact = (static_cast<double>(p_NewValue) - start) / 36.0;
    // Rounding away from zero keeps the step at 1 or more and the count within 36 steps: 0 to 100
    // gives 2.78, so 3, and takes 34 steps.
    const int step = static_cast<int>(p_NewValue > start ? std::ceil(exact) : std::floor(exact));
    auto& handle = rolls[p_label->GetInstanceID()];
    if (!handle) handle = std::make_unique<platform::RoutineHandle>();
    handle->Start(p_label, C_Roll(p_label, start, p_NewValue, step, std::move(p_refit)),
                  platform::StartMode::Replace);
}

float Notation::DirectionAngle(platform::Vector2 p_direction) {
    const double length =
        std::sqrt(double(p_direction.x) * p_direction.x + double(p_direction.y) * p_direction.y);
    // A zero vector has no direction; it gives 0 and avoids the division.
    if (length < 1e-15) return 0;
    // Rounding can push the quotient slightly past 1, where acos would return NaN.
    const double cosine = std::clamp(p_direction.x / length, -1.0, 1.0);
    const double degrees = std::acos(cosine) * 180.0 / 3.14159265358979323846;
    // acos covers only 0 to 180, so directions below the x axis are mirrored: (0, -1) gives 90 and
    // becomes 270.
    return static_cast<float>(p_direction.y >= 0 ? degrees : 360.0 - degrees);
}

}  // namespace gridlark
