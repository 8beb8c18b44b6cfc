/*
 * Turns a server's relative event times into UTC date texts and tests such texts against the
 * clock. ServerEventWindow writes both texts from a single reading of the time. IsEventWindowOpen
 * reads them back through SecondsToEventDate, so the two directions depend on the same text form.
 */
#include "events/EventWindow.h"

#include <fmt/format.h>

#include "foundation/DateTimeUtils.h"
#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "services/ReplyFields.h"

namespace gridlark {
namespace {

// The key's whole seconds; 0 when missing, nothing when it holds something else.
std::optional<int64_t> SecondsOf(const platform::Json& p_event, const char* p_key) {
    if (!p_event.contains(p_key)) return 0;
    return PresentLongOf(p_event, p_key);
}

}  // namespace

std::optional<EventWindowTexts> ServerEventWindow(const platform::Json& p_event, std::string_view p_store) {
    if (!p_event.contains("event_starts") && !p_event.contains("event_length") &&
        !p_event.contains("event_ends"))
        return std::nullopt;
    const std::optional<int64_t> starts = SecondsOf(p_event, "event_starts");
    const std::optional<int64_t> length = SecondsOf(p_event, "event_length");
    const std::optional<int64_t> ends = SecondsOf(p_event, "event_ends");
    if (!starts || !length || !ends) {
        platform::Log::Warningf("[{}] The event's times are no whole seconds; its dates are kept", p_store);
        return std::nullopt;
    }
    const platform::DateTime now = platform::Time::UtcNow();
    // With starts 3600 and length 86400 the event runs from one hour to 25 hours from now, and
    // event_ends is ignored. With starts 0 the length is ignored instead.
    const double endSeconds = *starts != 0 ? static_cast<double>(*starts) + static_cast<double>(*length)
                                           : static_cast<double>(*ends);
    return EventWindowTexts{DateTimeUtils::DateToString(now.AddSeconds(static_cast<double>(*starts))),
                            DateTimeUtils::DateToString(now.AddSeconds(endSeconds))};
}

int64_t SecondsToEventDate(std::string_view p_date, std::string_view p_context) {
    const platform::DateTime date =
        p_date.empty() ? platform::DateTime::MinValue() : DateTimeUtils::StringToDateOrMin(p_date, p_context);
    // Integer division drops the fraction on both sides of zero, so 0.9 seconds ahead and 0.9
    // seconds ago both give 0.
    return (date.Ticks() - platform::Time::UtcNow().Ticks()) / platform::TimeSpan::TicksPerSecond;
}

// Two empty texts give a closed window: the start lies long past, but so does the end.
bool IsEventWindowOpen(std::string_view p_startDate, std::string_view p_endDate, std::string_view p_store) {
    return SecondsToEventDate(p_startDate, fmt::format("{} start", p_store)) <= 0 &&
           SecondsToEventDate(p_endDate, fmt::format("{} end", p_store)) >= 0;
}

}  // namespace gridlark
