/*
 * Draws one weighted chest reward, credits it to the inventory and keeps the item's amount before
 * and after. GenerateRandomReward comes first, then ClaimSingleReward, then optionally
 * ClaimTripleReward, all working on the same currentReward.
 */
#include "events/RoadmapCachedRewardSO.h"

#include <optional>

#include "foundation/DataManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "services/RoadmapEventsAPI.h"
#include "services/UserInventorySO.h"

namespace gridlark {
namespace {

constexpr DailyReward kChestRewards[] = {
    {E_ItemType::coins, 25, 35}, {E_ItemType::coins, 50, 20}, {E_ItemType::hint, 1, 20},
    {E_ItemType::bomb, 1, 15},   {E_ItemType::coins, 100, 7}, {E_ItemType::hint, 3, 3},
};

// The player's amount of an item the chest can credit; nothing for another item.
std::optional<int32_t> AmountOf(E_ItemType p_type) {
    const UserInventorySO& inventory = *DataManager::UserInventory();
    switch (p_type) {
        case E_ItemType::coins:
            return inventory.Coins();
        case E_ItemType::hint:
            return inventory.Hints();
        case E_ItemType::bomb:
            return inventory.Bombs();
        default:
            return std::nullopt;
    }
}

}  // namespace

std::span<const DailyReward> RoadmapRewardsSO::RewardsList() { return kChestRewards; }

// The running sums are 35, 55, 75, 90, 97 and 100, so a roll of 60 gives one hint and a roll of
// exactly 35 still gives 25 coins.
DailyReward RoadmapRewardsSO::RewardAt(float p_roll) {
    float sum = 0;
    for (const DailyReward& reward : kChestRewards) {
        sum += reward.weight;
        if (p_roll <= sum) return reward;
    }
    return RewardsList().back();
}

DailyReward RoadmapRewardsSO::GetRandomReward() { return RewardAt(platform::Random::Range(0.0f, 100.0f)); }

void RoadmapCachedRewardSO::GenerateRandomReward() {
    currentReward = RoadmapRewardsSO::GetRandomReward();
    if (std::optional<int32_t> amount = AmountOf(currentReward.rewardType)) previousRewardValue = *amount;
    // Equal to the earlier amount until a claim, so no gain shows yet.
    currentRewardValue = previousRewardValue;
}

void RoadmapCachedRewardSO::ClaimSingleReward() {
    RoadmapEventsAPI::RoadmapRewardClaim(currentReward);
    Credit(currentReward.amount);
}

// Runs once per draw, after ClaimSingleReward. For 25 coins it reports 25, credits 50 on top of
// the 25 already paid and leaves 75 in currentReward, so the multiplication has to stay last.
void RoadmapCachedRewardSO::ClaimTripleReward() {
    RoadmapEventsAPI::RoadmapRewardTripleClaim(currentReward);
    Credit(2 * currentReward.amount);
    currentReward.amount *= 3;
}

void RoadmapCachedRewardSO::Credit(int32_t p_amount) {
    UserInventorySO& inventory = *DataManager::UserInventory();
    switch (currentReward.rewardType) {
        case E_ItemType::coins:
            inventory.ModifyCoinsValue(p_amount, true);
            break;
        case E_ItemType::hint:
            inventory.ModifyHintsValue(p_amount, true);
            break;
        case E_ItemType::bomb:
            inventory.ModifyBombsValue(p_amount, true);
            break;
        default:
            platform::Log::Warning(
                "[RoadmapReward] The chest's item is only reported; nothing is credited here");
            return;
    }
    // Read back from the inventory instead of added up here, so it holds what the inventory really
    // has after the change.
    currentRewardValue = AmountOf(currentReward.rewardType).value_or(currentRewardValue);
}

}  // namespace gridlark
