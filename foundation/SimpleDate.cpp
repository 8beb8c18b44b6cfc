/*
 * Converts between the three stored integers and a DateTime, checking the values only when a date
 * is asked for.
 */
#include "foundation/SimpleDate.h"

#include <fmt/format.h>

#include <stdexcept>

namespace gridlark {

platform::DateTime SimpleDate::Date() const {
    if (!IsValid()) throw std::invalid_argument(fmt::format("{}/{}/{} is no date", _day, _month, _year));
    return platform::DateTime(_year, _month, _day);
}

void SimpleDate::SetDate(platform::DateTime p_date) {
    // The time of day is dropped.
    _day = p_date.Day();
    _month = p_date.Month();
    _year = p_date.Year();
}

void SimpleDate::ResetDate() { *this = SimpleDate(1, 1, 1); }

}  // namespace gridlark
