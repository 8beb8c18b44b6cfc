#pragma once
// The daily gift's weighted reward table: each entry's weight is its chance in percent, and the
// entries together cover 0 to 100 in table order.
#include <vector>

#include "foundation/DailyReward.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

class DailyRewardsLocalDatabase final : public platform::DataAsset {
  public:
    const std::vector<DailyReward>& RewardsList() const { return rewardsList; }
    void SetRewardsList(std::vector<DailyReward> p_rewards) { rewardsList = std::move(p_rewards); }

    // A draw from 0 to 100 (both ends possible) through the table.
    DailyReward GetRandomReward() const;
    // The first entry whose running weight reaches p_roll; the last entry past the total.
    DailyReward RewardAt(float p_roll) const;

  private:
    std::vector<DailyReward> rewardsList{
        {E_ItemType::coins, 25, 30}, {E_ItemType::coins, 50, 20},     {E_ItemType::hint, 1, 15},
        {E_ItemType::bomb, 1, 15},   {E_ItemType::magic_note, 2, 12}, {E_ItemType::coins, 100, 8},
    };
};

}  // namespace gridlark
