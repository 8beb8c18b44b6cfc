#include "events/EventWindow.h"

#include <fmt/format.h>

#include "foundation/DateTimeUtils.h"
#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"

namespace gridlark {
namespace {

platform::DateTime DateOf(std::string_view p_text, std::string_view p_context) {
    return p_text.empty() ? platform::DateTime::MinValue()
                          : DateTimeUtils::StringToDateOrMin(p_text, p_context);
}

// Whole seconds from now to the date, cut toward zero.
int64_t SecondsTo(platform::DateTime p_date) {
    return (p_date.Ticks() - platform::Time::UtcNow().Ticks()) / platform::TimeSpan::TicksPerSecond;
}

}  // namespace

bool IsEventWindowOpen(std::string_view p_startDate, std::string_view p_endDate, std::string_view p_store) {
    return SecondsTo(DateOf(p_startDate, fmt::format("{} start", p_store))) <= 0 &&
           SecondsTo(DateOf(p_endDate, fmt::format("{} end", p_store))) >= 0;
}

}  // namespace gridlark
