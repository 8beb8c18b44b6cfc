// The table keys of the months, and the short month name a date writes next to its day.
#pragma once

#include <string>
#include <string_view>

namespace gridlark {

// 1 "january" ... 12 "december"; empty for any other number.
std::string_view MonthKey(int p_month);

// The short month as a date next to its day writes it in the current language ("16 мая", "May 16");
// "no_month_{n}" for a number that is no month.
std::string ShortMonthNameInDate(int p_month);

}  // namespace gridlark
