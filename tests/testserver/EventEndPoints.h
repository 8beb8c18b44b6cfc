#pragma once
// The live events' state on the server, as a test sets it: the win-streak event's times and tower (its
// height, the gifts by level and the levels each player claimed). A new server answers a running
// week-long event with a tower of five levels, coins on each.
#include <cstdint>
#include <map>
#include <optional>
#include <set>

#include "RequestCheck.h"

namespace gridlark::testserver {

struct WinStreakTowerState {
    int64_t height = 5;
    // {"position": level, "rewards": [{"item", "amount"}]}, as the reply carries them; coins at every
    // level when unset.
    std::optional<Json> rewards;
    // "event_starts", "event_length", "event_ends" of the reload; a running week from now when unset.
    std::optional<Json> times;
    std::map<int64_t, std::set<int64_t>> claimedByUser;
};

struct EventState {
    WinStreakTowerState winStreak;
};

}  // namespace gridlark::testserver
