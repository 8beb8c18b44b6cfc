/*
 * Works out which back-to-back event period a moment falls in and describes it as JSON, in whole
 * UTC seconds. The periods have no stored state: both event replies derive theirs from the given
 * time alone, and the roadmap's week text comes from the period's start, so it stays the same for
 * both weeks. Only Now reads the system clock and the shared offset.
 */
#include "ServerClock.h"

#include <fmt/format.h>

namespace gridlark::testserver {

namespace {

namespace chrono = std::chrono;

constexpr int64_t kDay = 24 * 3600;
constexpr int64_t kFirstMonday = 4 * kDay;  // 1970-01-05

// The start of the period of p_length seconds running at p_now, periods counted from a Monday.
int64_t PeriodStart(int64_t p_now, int64_t p_length) {
    const int64_t since = p_now - kFirstMonday;
    // Division truncates toward zero, so a time before the first Monday needs rounding down by
    // hand: with a one-week length, since = -1 gives -604800 / 604800 = -1, the week before, not
    // 0.
    const int64_t periods = since >= 0 ? since / p_length : (since - p_length + 1) / p_length;
    return kFirstMonday + periods * p_length;
}

Json Running(int64_t p_now, int64_t p_length) {
    const int64_t start = PeriodStart(p_now, p_length);
    // The end is sent as seconds left, from p_length at the first second down to 1 at the last.
    return Json{{"event_starts", 0}, {"event_length", p_length}, {"event_ends", start + p_length - p_now}};
}

}  // namespace

int64_t ServerClock::Now() const {
    const auto now = chrono::duration_cast<chrono::seconds>(chrono::system_clock::now().time_since_epoch());
    return now.count() + _offset.load();
}

std::string IsoWeekText(int64_t p_seconds) {
    const chrono::sys_days day{chrono::floor<chrono::days>(chrono::sys_seconds{chrono::seconds(p_seconds)})};
    const chrono::weekday weekday{day};
    // The week's Thursday names its ISO year; the week number counts from that year's first Thursday.
    const chrono::sys_days thursday = day + chrono::days(4 - static_cast<int>(weekday.iso_encoding()));
    const chrono::year year = chrono::year_month_day{thursday}.year();
    const chrono::sys_days firstDay{year / chrono::January / 1};
    // 1 January is day 0, so a Thursday there gives 0 / 7 + 1 = week 1 and Thursday 8 January
    // gives week 2.
    const int64_t week = (thursday - firstDay).count() / 7 + 1;
    return fmt::format("{}.{:02}", static_cast<int>(year), week);
}

Json RoadmapEventTimes(int64_t p_now) {
    constexpr int64_t kLength = 14 * kDay;
    Json times{{"event_week", IsoWeekText(PeriodStart(p_now, kLength))}};
    times.update(Running(p_now, kLength));
    return times;
}

Json WinStreakEventTimes(int64_t p_now) { return Running(p_now, 7 * kDay); }

}  // namespace gridlark::testserver
