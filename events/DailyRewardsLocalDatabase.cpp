#include "events/DailyRewardsLocalDatabase.h"

#include "platform/core/Random.h"

namespace gridlark {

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
