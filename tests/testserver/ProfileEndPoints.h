#pragma once
// What a player's public profile shows beyond the account's counters: the months with a daily-challenge
// trophy and the roadmap medals, as tests give them to a player.
#include <string>
#include <vector>

#include "RequestCheck.h"

namespace gridlark::testserver {

struct ProfileAwards {
    std::vector<std::string> trophies;  // "2025-3": a year, a hyphen and a month
    std::vector<Json> medals;           // {"week": "2025.5", "medal": "gold"}
};

}  // namespace gridlark::testserver
