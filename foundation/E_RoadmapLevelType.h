#pragma once
// The kind and state of a row of the roadmap level path; the medal rows name the medal they award.
#include <cstdint>

namespace gridlark {

enum class E_RoadmapLevelType : int32_t {
    none = 0,
    current = 1,
    locked = 2,
    completed = 3,
    reward = 4,
    bronze_medal = 5,
    silver_medal = 6,
    gold_medal = 7,
};

}  // namespace gridlark
