/*
 * Turns inventory changes into requests for SendAPIRequest, with amounts written as decimal text.
 * The coin methods share CoinsContent, so the end point alone tells whether coins are given or
 * taken.
 */
#include "services/InventoryAPI.h"

#include <string>

namespace gridlark {
namespace {

// An amount of 250 gives "item" = "coins" and "amount" = "250".
WssContent CoinsContent(int32_t p_amount) {
    return WssContent{{"item", "coins"}, {"amount", std::to_string(p_amount)}};
}

}  // namespace

void InventoryAPI::BoosterUse(E_ItemType p_ItemType, bool p_BoughtWithCoins) {
    WssContent content;
    content.emplace_back("type", std::string(ItemTypeName(p_ItemType)));
    content.emplace_back("currency", p_BoughtWithCoins ? "coins" : "inventory");
    SendAPIRequest(E_WssEndPoint::booster_use, content);
}

void InventoryAPI::LevelRewardDouble(int32_t p_Amount) {
    SendAPIRequest(E_WssEndPoint::level_reward_double, WssContent{{"amount", std::to_string(p_Amount)}});
}

void InventoryAPI::DailyStreakCounterReward(int32_t p_CoinsAmount) {
    SendAPIRequest(E_WssEndPoint::special_reward, CoinsContent(p_CoinsAmount));
}

void InventoryAPI::DailyStreakCounterRecover(int32_t p_CoinsAmount) {
    SendAPIRequest(E_WssEndPoint::special_consume, CoinsContent(p_CoinsAmount));
}

// Sends the same end point and keys as DailyStreakCounterReward, so the content does not tell the
// two rewards apart.
void InventoryAPI::FirstConnectionReward(int32_t p_CoinsAmount) {
    SendAPIRequest(E_WssEndPoint::special_reward, CoinsContent(p_CoinsAmount));
}

}  // namespace gridlark
