#pragma once
// A year of road-map medals as the profile file keeps it: one entry per two-week event of the year.
#include <cstdint>
#include <vector>

#include "foundation/RoadmapEventsYearData.h"

namespace gridlark {

struct RoadmapAwardEventMedal {
    E_RoadmapEvent eventName = E_RoadmapEvent::none;
    int32_t week1 = 0;
    int32_t week2 = 0;
    E_MedalType medalType = E_MedalType::none;

    RoadmapAwardEventMedal() = default;
    RoadmapAwardEventMedal(E_RoadmapEvent p_event, int32_t p_week1, int32_t p_week2, E_MedalType p_medal) {
        eventName = p_event;
        week1 = p_week1;
        week2 = p_week2;
        medalType = p_medal;
    }

    void Fields(auto& v) {
        v("eventName", eventName);
        v("week1", week1);
        v("week2", week2);
        v("medalType", medalType);
    }
};

struct RoadmapAwardMedalsYear {
    static constexpr int32_t kEventsPerYear = 26;

    int32_t year = 0;
    std::vector<RoadmapAwardEventMedal> roadmapAwardMedals;

    RoadmapAwardMedalsYear() = default;
    // The year's events 1 to 26, event n over the weeks 2n - 1 and 2n, none with a medal.
    explicit RoadmapAwardMedalsYear(int32_t p_year) {
        year = p_year;
        for (int32_t n = 1; n <= kEventsPerYear; ++n)
            roadmapAwardMedals.emplace_back(static_cast<E_RoadmapEvent>(n), 2 * n - 1, 2 * n,
                                            E_MedalType::none);
    }

    void Fields(auto& v) {
        v("year", year);
        v("roadmapAwardMedals", roadmapAwardMedals);
    }
};

}  // namespace gridlark
