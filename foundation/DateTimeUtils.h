#pragma once
// The server's text forms of dates ("yyyy-MM-dd HH:mm:ss", no time-zone mark) and of time spans
// ("dd:hh:mm:ss"). Both are written and read the same whatever the device's locale.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/DateTime.h"
#include "platform/core/TimeSpan.h"

namespace gridlark {

class DateTimeUtils {
  public:
    static constexpr std::string_view FORMAT_DATE = "yyyy-MM-dd HH:mm:ss";
    static constexpr std::string_view FORMAT_TIMESPAN = "dd\\:hh\\:mm\\:ss";

    // The date in the server format; its kind is not written.
    static std::string DateToString(platform::DateTime p_date);
    // The server format first, then the general forms ("2024-03-05", "2024-03-05T07:08:09",
    // "3/5/2024", "3/5/2024 7:08:09 AM"). Raises std::invalid_argument on a text that is no date,
    // the empty text among them.
    static platform::DateTime StringToDate(std::string_view p_text);
    // The same without raising: nothing for a text that is no date.
    static std::optional<platform::DateTime> TryStringToDate(std::string_view p_text);
    // For texts from files and from the server: the smallest date, with a log line naming p_context,
    // for a text that is no date.
    static platform::DateTime StringToDateOrMin(std::string_view p_text, std::string_view p_context);

    // Two-digit (or longer) days, then hours, minutes and seconds; the sign is not written.
    static std::string TimeSpanToString(platform::TimeSpan p_span);
    // The zero span for a text that is not in that form.
    static platform::TimeSpan StringToTimeSpan(std::string_view p_text);

    // -1 for the smallest date, else the days of the date's year (365 or 366).
    static int DaysInYear(platform::DateTime p_date);
};

}  // namespace gridlark
