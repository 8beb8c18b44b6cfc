#pragma once
// The request module of the daily gift: each opened gift is reported through the offline queue.
#include <cstdint>

#include "foundation/DailyReward.h"
#include "services/ApiModule.h"

namespace gridlark {

class DailyGiftAPI : public ApiModule {
  public:
    // "daily_gift": "item" ("coins", else "booster_" and the booster's name), the drawn "amount" and the
    // "multiplier", both numbers; the weight stays on the device.
    static void UpdateDailyGift(const DailyReward& p_DailyReward, int32_t p_Multiplier);
};

}  // namespace gridlark
