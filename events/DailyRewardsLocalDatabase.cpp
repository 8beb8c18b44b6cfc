#include "events/DailyRewardsLocalDatabase.h"

#include "platform/core/Random.h"

namespace gridlark {

DailyRewardsLocalDatabase::DailyRewardsLocalDatabase()
    : rewardsList{
          {E_ItemType::coins, 25, 30}, {E_ItemType::coins, 50, 20},     {E_ItemType::hint, 1, 15},
          {E_ItemType::bomb, 1, 15},   {E_ItemType::magic_note, 2, 12}, {E_ItemType::coins, 100, 8},
      } {}

DailyReward DailyRewardsLocalDatabase::GetRandomReward() const {
    return RewardAt(platform::Random::Range(0.0f, 100.0f));
}

DailyReward DailyRewardsLocalDatabase::RewardAt(float p_roll) const {
    // The table is authored and never empty; an empty one given by a test yields nothing.
    if (rewardsList.empty()) return {E_ItemType::coins, 0, 0};
    float sum = 0;
    for (const DailyReward& reward : rewardsList) {
        sum += reward.weight;
        if (p_roll <= sum) return reward;
    }
    return rewardsList.back();
}

}  // namespace gridlark
