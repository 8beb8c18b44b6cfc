#pragma once
// The server's wall clock, the system's moved by an offset that tests and testers set (a later day, an
// event's last hours), and the event timings it gives: the roadmap event runs two weeks from a Monday,
// the win-streak event one week, back to back, at 00:00 UTC.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

#include "RequestCheck.h"

namespace gridlark::testserver {

class ServerClock {
  public:
    // Seconds since 1970 (UTC) as the server sees them.
    int64_t Now() const;
    void SetOffset(std::chrono::seconds p_offset) { _offset = p_offset.count(); }
    std::chrono::seconds Offset() const { return std::chrono::seconds(_offset.load()); }

  private:
    std::atomic<int64_t> _offset{0};
};

// "YYYY.WW": the ISO year and week of a moment.
std::string IsoWeekText(int64_t p_seconds);
// "event_week", "event_starts", "event_length", "event_ends" of the roadmap event running at p_now.
Json RoadmapEventTimes(int64_t p_now);
// "event_starts", "event_length", "event_ends" of the win-streak event running at p_now.
Json WinStreakEventTimes(int64_t p_now);

}  // namespace gridlark::testserver
