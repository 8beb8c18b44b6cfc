#pragma once
// The running time of a live event, from the start and end texts its store keeps (UTC,
// "yyyy-MM-dd HH:mm:ss"): open while the whole seconds to the start are 0 or less and the whole seconds
// to the end are 0 or more. An empty text (no event received yet) is the smallest date-time.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/JsonFields.h"

namespace gridlark {

// Whole seconds from now to the date text, cut toward zero; p_context names it in the log line of an
// unreadable date.
int64_t SecondsToEventDate(std::string_view p_date, std::string_view p_context);
// p_store names the store in the log line of an unreadable date.
bool IsEventWindowOpen(std::string_view p_startDate, std::string_view p_endDate, std::string_view p_store);

// An event's start and end as texts of the form above.
struct EventWindowTexts {
    std::string start;
    std::string end;
};
// The window of a server's event object, in whole seconds from now: it starts after "event_starts" and
// lasts "event_length"; once started ("event_starts" 0) it starts now and ends after "event_ends". A
// missing key reads 0; nothing when the object has none of them, and nothing, with a log line naming
// p_store, when one holds no whole number.
std::optional<EventWindowTexts> ServerEventWindow(const platform::Json& p_event, std::string_view p_store);

}  // namespace gridlark
