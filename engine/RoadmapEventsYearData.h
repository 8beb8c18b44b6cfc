#pragma once
// Roadmap medals by year: each two-week roadmap event of a year can leave the player a medal.
#include <cstdint>
#include <vector>

namespace gridlark {

// new_year 1 to christmas 26; event e covers the weeks 2e - 1 and 2e of the year.
enum class E_RoadmapEvent : int32_t { none = 0 };
enum class E_MedalType : int32_t { none = 0, bronze = 1, silver = 2, gold = 3 };

class RoadmapEventMedalData {
  public:
    E_RoadmapEvent eventName = E_RoadmapEvent::none;
    int32_t weekOne = 0;
    int32_t weekTwo = 0;
    E_MedalType medalType = E_MedalType::none;

    bool HasMedal() const { return medalType != E_MedalType::none; }

    void Fields(auto& v) {
        v("eventName", eventName);
        v("weekOne", weekOne);
        v("weekTwo", weekTwo);
        v("medalType", medalType);
    }
};

class RoadmapEventsYearData {
  public:
    int32_t year = 0;
    std::vector<RoadmapEventMedalData> eventsList;

    void Fields(auto& v) {
        v("year", year);
        v("eventsList", eventsList);
    }
};

}  // namespace gridlark
