#pragma once
// Records kept per calendar day: a tree of years, months and days. Entries stand in the order they
// were first saved, at most one per year, per month of a year and per day of a month; lookups take
// the first match. A day holds its record under DayKey; a month lists its days under DaysKey and a year
// its months under MonthsKey, so stores written with other key names keep their files.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/DateTime.h"

namespace gridlark {

inline constexpr char kSavedDayDataKey[] = "dayData";
inline constexpr char kSavedDaysListKey[] = "daysList";
inline constexpr char kSavedMonthsListKey[] = "monthsList";

template <class Record, const char* DayKey = kSavedDayDataKey, const char* DaysKey = kSavedDaysListKey,
          const char* MonthsKey = kSavedMonthsListKey>
class SavedByDate {
  public:
    class SaveDay {
      public:
        int32_t day = 0;
        Record dayData;
        void Fields(auto& v) {
            v("day", day);
            v(DayKey, dayData);
        }
    };
    class SaveMonth {
      public:
        int32_t month = 0;
        std::vector<SaveDay> daysList;
        void Fields(auto& v) {
            v("month", month);
            v(DaysKey, daysList);
        }
    };
    class SaveYear {
      public:
        int32_t year = 0;
        std::vector<SaveMonth> monthsList;
        void Fields(auto& v) {
            v("year", year);
            v(MonthsKey, monthsList);
        }
    };

    std::vector<SaveYear> yearList;

    void Fields(auto& v) { v("yearList", yearList); }

    // Stores the record under the date, replacing the day's record when the day is already there.
    void SaveByDate(platform::DateTime p_date, Record p_record) {
        SaveMonth& month = FindOrAppend(FindOrAppend(yearList, p_date.Year()).monthsList, p_date.Month());
        FindOrAppend(month.daysList, p_date.Day()).dayData = std::move(p_record);
    }

    // The day's record into o_record (a new empty record when the date was never saved).
    bool TryLoadDateData(platform::DateTime p_date, Record& o_record) const {
        const Record* found = FindRecord(p_date);
        o_record = found ? *found : Record{};
        return found != nullptr;
    }

    // The day's record, or null.
    const Record* FindRecord(platform::DateTime p_date) const {
        const SaveMonth* month = FindMonth(p_date);
        const SaveDay* day = month ? Find(month->daysList, p_date.Day()) : nullptr;
        return day ? &day->dayData : nullptr;
    }
    Record* FindRecord(platform::DateTime p_date) {
        return const_cast<Record*>(std::as_const(*this).FindRecord(p_date));
    }
    // The entry of the date's month, or null.
    const SaveMonth* FindMonth(platform::DateTime p_date) const {
        const SaveYear* year = Find(yearList, p_date.Year());
        return year ? Find(year->monthsList, p_date.Month()) : nullptr;
    }

    void ResetData() { yearList.clear(); }

  private:
    static int32_t& Key(SaveYear& p_entry) { return p_entry.year; }
    static int32_t& Key(SaveMonth& p_entry) { return p_entry.month; }
    static int32_t& Key(SaveDay& p_entry) { return p_entry.day; }
    static int32_t Key(const SaveYear& p_entry) { return p_entry.year; }
    static int32_t Key(const SaveMonth& p_entry) { return p_entry.month; }
    static int32_t Key(const SaveDay& p_entry) { return p_entry.day; }

    // The first entry with the key; p_list may be const or not.
    template <class List>
    static auto Find(List& p_list, int32_t p_key) -> decltype(&p_list.front()) {
        auto it = std::find_if(p_list.begin(), p_list.end(), [&](const auto& e) { return Key(e) == p_key; });
        return it == p_list.end() ? nullptr : &*it;
    }
    template <class Entry>
    static Entry& FindOrAppend(std::vector<Entry>& p_list, int32_t p_key) {
        if (Entry* found = Find(p_list, p_key)) return *found;
        Entry& added = p_list.emplace_back();
        Key(added) = p_key;
        return added;
    }
};

}  // namespace gridlark
