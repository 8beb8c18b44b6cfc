#pragma once
// Roadmap medals by year: each two-week roadmap event of a year can leave the player a medal.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/EnumExtensionMethods.h"

namespace gridlark {

// The 26 two-week themes of a year in calendar order; event e covers the weeks 2e - 1 and 2e.
enum class E_RoadmapEvent : int32_t {
    none = 0,
    new_year = 1,
    winter = 2,
    snowflake = 3,
    valentine = 4,
    ramadan = 5,
    st_patricks = 6,
    easter = 7,
    spring = 8,
    earth_day = 9,
    mothers_day = 10,
    flowers = 11,
    summer = 12,
    fathers_day = 13,
    blossom = 14,
    summer_vibes = 15,
    wanderlust = 16,
    sunset = 17,
    beach_party = 18,
    autumn = 19,
    oktoberfest = 20,
    harvest = 21,
    halloween = 22,
    pumpkin = 23,
    thanksgiving = 24,
    hanukkah = 25,
    christmas = 26,
};

enum class E_MedalType : int32_t { none = 0, bronze = 1, silver = 2, gold = 3 };

template <>
struct EnumDescriptions<E_MedalType> {
    static constexpr std::pair<E_MedalType, std::string_view> table[] = {
        {E_MedalType::none, "none"},
        {E_MedalType::bronze, "bronze"},
        {E_MedalType::silver, "silver"},
        {E_MedalType::gold, "gold"},
    };
};

class RoadmapEventMedalData {
  public:
    E_RoadmapEvent eventName = E_RoadmapEvent::none;
    int32_t weekOne = 0;
    int32_t weekTwo = 0;
    E_MedalType medalType = E_MedalType::none;

    RoadmapEventMedalData() = default;
    explicit RoadmapEventMedalData(E_RoadmapEvent p_event) : eventName(p_event) {}

    bool HasMedal() const { return medalType != E_MedalType::none; }
    // The odd and the even week of the event that holds the week.
    void SetWeek(int32_t p_week) {
        const bool odd = p_week % 2 != 0;
        weekOne = odd ? p_week : p_week - 1;
        weekTwo = odd ? p_week + 1 : p_week;
    }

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

    RoadmapEventsYearData() = default;
    explicit RoadmapEventsYearData(int32_t p_year) : year(p_year) {}

    void Fields(auto& v) {
        v("year", year);
        v("eventsList", eventsList);
    }
};

}  // namespace gridlark
