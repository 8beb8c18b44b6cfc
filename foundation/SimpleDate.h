#pragma once
// A calendar date kept as three integers (the JSON keys "_day", "_month", "_year").
#include <cstdint>

#include "platform/core/DateTime.h"

namespace gridlark {

class SimpleDate {
  public:
    SimpleDate() = default;
    SimpleDate(int32_t p_day, int32_t p_month, int32_t p_year)
        : _day(p_day), _month(p_month), _year(p_year) {}

    // Midnight of the stored day; raises std::invalid_argument when the values form no date.
    platform::DateTime Date() const;
    bool IsValid() const { return platform::DateTime::IsValidDate(_year, _month, _day); }
    void SetDate(platform::DateTime p_date);
    // 1 January of year 1.
    void ResetDate();

    int32_t Day() const { return _day; }
    int32_t Month() const { return _month; }
    int32_t Year() const { return _year; }
    bool operator==(const SimpleDate&) const = default;

    void Fields(auto& v) {
        v("_day", _day);
        v("_month", _month);
        v("_year", _year);
    }

  private:
    int32_t _day = 0;
    int32_t _month = 0;
    int32_t _year = 0;
};

}  // namespace gridlark
