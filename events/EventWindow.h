#pragma once
// The running time of a live event, from the start and end texts its store keeps (UTC,
// "yyyy-MM-dd HH:mm:ss"): open while the whole seconds to the start are 0 or less and the whole seconds
// to the end are 0 or more. An empty text (no event received yet) is the smallest date-time.
#include <string_view>

namespace gridlark {

// p_store names the store in the log line of an unreadable date.
bool IsEventWindowOpen(std::string_view p_startDate, std::string_view p_endDate, std::string_view p_store);

}  // namespace gridlark
