#pragma once
// A snapshot of the running roadmap event, handed out by value.
#include <cstdint>
#include <string>

#include "foundation/RoadmapEventsYearData.h"

namespace gridlark {

struct RoadmapEventData {
    E_RoadmapEvent currentEvent = E_RoadmapEvent::none;
    std::string serverEventWeek;  // the year, a full stop and the week, exactly as the server sent it
    int32_t currentYear = 0;
    int32_t currentWeek = 1;   // 1 to 52
    int32_t currentLevel = 1;  // the level played next, from 1
    int32_t rankPosition = 0;  // 0 while no rank was received
    int32_t playersAmount = 1;
    int32_t secondsToStart = 0;  // negative once started
    int32_t secondsToEnd = 0;    // negative once ended

    const std::string& ServerEventWeek() const { return serverEventWeek; }
    // The rank as shown: the server's rank; before one, "N/A" at level 1, else an estimate from the
    // players and the level reached.
    std::string CurrentRankPosition() const;

    // A new event: its progress starts at level 1, without a rank.
    void SetNewEventData() {
        currentLevel = 1;
        rankPosition = 0;
        playersAmount = 1;
    }

    void Fields(auto& v) {
        v("currentEvent", currentEvent);
        v("serverEventWeek", serverEventWeek);
        v("currentYear", currentYear);
        v("currentWeek", currentWeek);
        v("currentLevel", currentLevel);
        v("rankPosition", rankPosition);
        v("playersAmount", playersAmount);
        v("secondsToStart", secondsToStart);
        v("secondsToEnd", secondsToEnd);
    }
};

}  // namespace gridlark
