#pragma once
// Inventory requests to the game server.
#include "foundation/E_ItemType.h"
#include "services/ApiModule.h"

namespace gridlark {

class InventoryAPI : public ApiModule {
  public:
    // "booster_use": the booster and whether it was bought with coins or taken from the stock.
    static void BoosterUse(E_ItemType p_ItemType, bool p_BoughtWithCoins);
    // "level_reward_double": the chapter reward paid once more after a rewarded video.
    static void LevelRewardDouble(int32_t p_Amount);
    // "special_reward" / "special_consume": the coins the daily streak counter gives, or takes to
    // recover a lost streak ("item" "coins", the amount as a text).
    static void DailyStreakCounterReward(int32_t p_CoinsAmount);
    static void DailyStreakCounterRecover(int32_t p_CoinsAmount);
    // "special_reward": the coins of a first connection with a platform sign-in.
    static void FirstConnectionReward(int32_t p_CoinsAmount);
};

}  // namespace gridlark
