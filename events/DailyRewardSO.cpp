/*
 * Keeps the time of the last daily gift as text and applies a drawn gift to the inventory.
 * Readiness is worked out from that text on each call, so no timer is kept. Applying a gift and
 * recording its time are separate calls: ProcessDailyGift leaves the time alone, and until
 * SetLastDailyRewardReceivedDate runs the gift still counts as ready.
 */
#include "events/DailyRewardSO.h"

#include "foundation/DataManager.h"
#include "foundation/DateTimeUtils.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "services/DailyGiftAPI.h"
#include "services/UserInventorySO.h"
#include "services/UserProgressSO.h"

namespace gridlark {

void DailyRewardSO::ResetData() {
    _lastDailyRewardReceivedDate = DateTimeUtils::DateToString(platform::DateTime::MinValue());
}

platform::DateTime DailyRewardSO::LastDailyRewardReceivedDate() const {
    return DateTimeUtils::StringToDateOrMin(_lastDailyRewardReceivedDate,
                                            "DailyRewardSO._lastDailyRewardReceivedDate");
}

// The cast drops the fraction, so 11 hours 59 minutes count as 11 and are not enough. A stored
// time in the future gives negative hours and also waits.
bool DailyRewardSO::IsDailyRewardReady() const {
    const platform::DateTime last = LastDailyRewardReceivedDate();
    const platform::DateTime now = platform::Time::Now();
    const auto hours = static_cast<int64_t>((now - last).TotalHours());
    return hours >= 12 && last != now;
}

void DailyRewardSO::SetLastDailyRewardReceivedDate() {
    _lastDailyRewardReceivedDate = DateTimeUtils::DateToString(platform::Time::Now());
    SaveData();
}

bool DailyRewardSO::IsDailyRewardUnlock() const {
    return DataManager::UserProgress()->TotalCompletedGames() > 0;
}

// A gift of 50 coins with multiplier 2 adds 100. The listeners are told last, once the inventory
// has changed.
void DailyRewardSO::ProcessDailyGift(const DailyReward& p_dailyReward, int32_t p_Multiplier) {
    DailyGiftAPI::UpdateDailyGift(p_dailyReward, p_Multiplier);
    const int32_t amount = p_dailyReward.amount * p_Multiplier;
    UserInventorySO& inventory = *DataManager::UserInventory();
    switch (p_dailyReward.rewardType) {
        case E_ItemType::coins:
            inventory.ModifyCoinsValue(amount, false);
            break;
        case E_ItemType::hint:
            inventory.ModifyHintsValue(amount, true);
            break;
        case E_ItemType::bomb:
            inventory.ModifyBombsValue(amount, true);
            break;
        case E_ItemType::magic_note:
            inventory.ModifyMagicNotesValue(amount);
            break;
        case E_ItemType::none:
            platform::Log::Info("[DailyReward] A gift of no item was only reported");
            break;
    }
    SaveData();
    OnDailyRewardReceived.Raise();
}

}  // namespace gridlark
