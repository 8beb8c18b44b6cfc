// The date and time-span texts of files and server replies, and the calendar arithmetic behind them.
// A date that was read must read back from its own server text; a span likewise. The first eight bytes
// are also taken as the ticks of a date (0001-01-01 to 9999-12-31) and as the three parts of a stored day.
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "foundation/DateTimeUtils.h"
#include "foundation/SimpleDate.h"
#include "support/FuzzWorld.h"

namespace {

using gridlark::DateTimeUtils;
using gridlark::platform::DateTime;
using gridlark::platform::TimeSpan;

void CheckText(std::string_view p_text) {
    const std::optional<DateTime> date = DateTimeUtils::TryStringToDate(p_text);
    if (date) {
        const std::string written = DateTimeUtils::DateToString(*date);
        // The server form keeps whole seconds.
        if (DateTimeUtils::StringToDate(written).Ticks() / TimeSpan::TicksPerSecond !=
            date->Ticks() / TimeSpan::TicksPerSecond) {
            std::abort();
        }
        DateTimeUtils::DaysInYear(*date);
    }
    const DateTime orMin = DateTimeUtils::StringToDateOrMin(p_text, "fuzz");
    if (!date && orMin != DateTime::MinValue()) std::abort();

    const TimeSpan span = DateTimeUtils::StringToTimeSpan(p_text);
    const TimeSpan again = DateTimeUtils::StringToTimeSpan(DateTimeUtils::TimeSpanToString(span));
    if (again.Ticks() / TimeSpan::TicksPerSecond != span.Ticks() / TimeSpan::TicksPerSecond) std::abort();
}

void CheckArithmetic(int64_t p_ticks, int32_t p_amount) {
    const DateTime date(p_ticks);
    date.Year();
    date.Month();
    date.Day();
    date.DayOfYear();
    date.GetDayOfWeek();
    date.AddMonths(p_amount);
    date.AddYears(p_amount);
    date.AddDays(p_amount);
    date.AddSeconds(static_cast<double>(p_amount) * 1e6);
    DateTimeUtils::DateToString(date);
    DateTimeUtils::TimeSpanToString(TimeSpan(p_ticks));
}

void CheckStoredDay(int32_t p_day, int32_t p_month, int32_t p_year) {
    const gridlark::SimpleDate stored(p_day, p_month, p_year);
    try {
        const DateTime date = stored.Date();
        gridlark::SimpleDate copy;
        copy.SetDate(date);
        if (copy != stored) std::abort();
    } catch (const std::invalid_argument&) {
        if (stored.IsValid()) std::abort();  // a valid day may not raise
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size) {
    gridlark::fuzz::FuzzWorld::Shared();
    CheckText(gridlark::fuzz::TextOf(p_data, p_size));
    if (p_size >= 12) {
        uint64_t bits = 0;
        int32_t parts[3] = {};
        std::memcpy(&bits, p_data, sizeof(bits));
        std::memcpy(parts, p_data, sizeof(parts));
        CheckArithmetic(static_cast<int64_t>(bits % (DateTime::MaxTicks + 1)), parts[2]);
        CheckStoredDay(parts[0], parts[1], parts[2]);
        CheckStoredDay(parts[0] & 31, parts[1] & 15, parts[2] & 16383);
    }
    return 0;
}
