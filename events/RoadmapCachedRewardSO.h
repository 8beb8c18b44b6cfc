#pragma once
// The roadmap chest: the weighted table its rewards are drawn from, and the one reward being opened with
// the player's amount of that item before and after the claim.
#include <cstdint>
#include <span>

#include "foundation/DailyReward.h"

namespace gridlark {

class RoadmapRewardsSO {
  public:
    // One entry drawn by weight (percentages adding up to 100).
    static DailyReward GetRandomReward();
    // The entry of a draw p_roll (0 to 100): the first whose running sum of weights reaches it; the last
    // when the roll is beyond them all.
    static DailyReward RewardAt(float p_roll);
    static std::span<const DailyReward> RewardsList();
};

class RoadmapCachedRewardSO {
  public:
    DailyReward currentReward;
    int32_t previousRewardValue = 0;  // the player's amount of the reward's item before the claim
    int32_t currentRewardValue = 0;   // and after it

    // Draws the chest's reward and notes the player's amount of its item.
    void GenerateRandomReward();
    // Reports the claim to the server and credits the reward (coins, hints or bombs).
    void ClaimSingleReward();
    // The chest paid twice more on top of its single claim (three times in all): reports the tripled
    // claim, credits twice the amount and shows three times it.
    void ClaimTripleReward();

  private:
    void Credit(int32_t p_amount);
};

}  // namespace gridlark
