#include "services/InventoryAPI.h"

#include <string>

namespace gridlark {

void InventoryAPI::BoosterUse(E_ItemType p_ItemType, bool p_BoughtWithCoins) {
    WssContent content;
    content.emplace_back("type", std::string(ItemTypeName(p_ItemType)));
    content.emplace_back("currency", p_BoughtWithCoins ? "coins" : "inventory");
    SendAPIRequest(E_WssEndPoint::booster_use, content);
}

void InventoryAPI::LevelRewardDouble(int32_t p_Amount) {
    SendAPIRequest(E_WssEndPoint::level_reward_double, WssContent{{"amount", std::to_string(p_Amount)}});
}

}  // namespace gridlark
