/*
 * Turns month numbers into localization keys and looks up the short form for dates by adding a
 * suffix: 5 reads slot 4 and asks for "may_short_in_date".
 */
#include "foundation/MonthNames.h"

#include <fmt/format.h>

#include <array>

#include "foundation/LocalizationManager.h"

namespace gridlark {

std::string_view MonthKey(int p_month) {
    static constexpr std::array<std::string_view, 12> kMonths{
        "january", "february", "march",     "april",   "may",      "june",
        "july",    "august",   "september", "october", "november", "december"};
    return p_month < 1 || p_month > 12 ? std::string_view() : kMonths[static_cast<size_t>(p_month - 1)];
}

std::string ShortMonthNameInDate(int p_month) {
    // The empty key marks a number outside 1 to 12, so 13 gives "no_month_13" without a lookup.
    if (MonthKey(p_month).empty()) return fmt::format("no_month_{}", p_month);
    return LocalizationManager::GetKeyValue(std::string(MonthKey(p_month)) + "_short_in_date");
}

}  // namespace gridlark
