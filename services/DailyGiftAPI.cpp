/*
 * Reports an opened gift to the server; the multiplier is sent beside the amount, not applied to
 * it, so 50 doubled goes out as 50 and 2.
 */
#include "services/DailyGiftAPI.h"

#include "services/RewardItemText.h"

namespace gridlark {

void DailyGiftAPI::UpdateDailyGift(const DailyReward& p_DailyReward, int32_t p_Multiplier) {
    WssContent content;
    content.emplace_back("item", RewardItemText(p_DailyReward.rewardType));
    content.emplace_back("amount", p_DailyReward.amount);
    content.emplace_back("multiplier", p_Multiplier);
    SendAPIRequest(E_WssEndPoint::daily_gift, content);
}

}  // namespace gridlark
