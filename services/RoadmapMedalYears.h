#pragma once
// Roadmap medals by year, for the own progress and for another player's profile: one year record for
// every year from the start year to the current UTC year, and the "roadmap_medals" elements of a profile
// reply ("week" a year, a full stop and a week; "medal" a value name) applied to them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/RoadmapEventsYearData.h"
#include "platform/storage/JsonFields.h"

namespace gridlark {

// Works on the list it is given; logTag names the store in log lines.
struct RoadmapMedalYears {
    std::vector<RoadmapEventsYearData>& years;
    int32_t startYear;
    std::string logTag;

    // The entry of the week's event in the year's list, made when missing, with its two weeks set.
    // None, with a log line naming p_source, when the year lies outside the medal years or the week is
    // not one of 1 to 52.
    RoadmapEventMedalData* FindEventEntry(int32_t p_year, int32_t p_week, std::string_view p_source);
    // Every element of the reply's array; a medal is never lowered. Elements that name no event of the
    // medal years are skipped with a log line. The lists are left in event order.
    void ApplyServerMedals(const platform::Json& p_medals);
    // Every year's list, the latest event first.
    void SortLatestFirst();

    void LogSkipped(std::string_view p_reason) const;
};

}  // namespace gridlark
