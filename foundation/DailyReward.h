#pragma once
// One entry of a weighted reward table (the daily gift, the roadmap chest): what it gives, how much,
// and its chance in percent.
#include <cstdint>

#include "foundation/E_ItemType.h"

namespace gridlark {

struct DailyReward {
    E_ItemType rewardType = E_ItemType::coins;
    int32_t amount = 0;
    float weight = 0;
};

}  // namespace gridlark
