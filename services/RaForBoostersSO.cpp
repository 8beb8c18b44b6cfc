/*
 * Grants boosters earned by an advertisement or bought with coins. Either way the server request
 * is made first and the local inventory is changed right after, without waiting for an answer. The
 * price table serves both as the cost of a purchase and as the value reported for an advertisement
 * reward.
 */
#include "services/RaForBoostersSO.h"

#include <algorithm>

#include "foundation/DataManager.h"
#include "foundation/E_ItemType.h"
#include "foundation/ScreensManager.h"
#include "services/RaForBoostersAPI.h"
#include "services/UserInventorySO.h"

namespace gridlark {
namespace {

// The coin value of a pack of boosters: its price, and what the server is told it was worth.
int32_t PackCoins(int32_t p_amount, int32_t p_two, int32_t p_five, int32_t p_ten) {
    switch (p_amount) {
        case 2:
            return p_two;
        case 5:
            return p_five;
        case 10:
            return p_ten;
        default:
            // Only packs of 2, 5 and 10 have a value; any other amount counts as 0 coins.
            return 0;
    }
}

}  // namespace

void RaForBoostersSO::ResetData() { _boosterToBuyGroupC = NoBooster; }

// The coin value is only reported here; no coins are taken.
void RaForBoostersSO::ProcessHintByAd(int32_t p_amount) {
    RaForBoostersAPI::CollectHints(p_amount, GetHintsCoinValue(p_amount));
    DataManager::UserInventory()->ModifyHintsValue(p_amount, true);
}

void RaForBoostersSO::ProcessBombByAd(int32_t p_amount) {
    RaForBoostersAPI::CollectBombs(p_amount, GetBombsCoinValue(p_amount));
    DataManager::UserInventory()->ModifyBombsValue(p_amount, true);
}

int32_t RaForBoostersSO::GetHintsCoinValue(int32_t p_amount) { return PackCoins(p_amount, 100, 225, 400); }
int32_t RaForBoostersSO::GetBombsCoinValue(int32_t p_amount) { return PackCoins(p_amount, 600, 1350, 2400); }

void RaForBoostersSO::ProcessBoosterGotByCoins(int32_t p_amount, int32_t p_boosterType) {
    UserInventorySO* inventory = DataManager::UserInventory();
    const bool bomb = p_boosterType == static_cast<int32_t>(E_ItemType::bomb);
    // Turned away before anything is sent or changed, so an unknown type has no effect at all.
    if (!bomb && p_boosterType != static_cast<int32_t>(E_ItemType::hint)) return;
    const int32_t coins = bomb ? GetBombsCoinValue(p_amount) : GetHintsCoinValue(p_amount);
    if (bomb)
        RaForBoostersAPI::CollectBombs(p_amount, coins);
    else
        RaForBoostersAPI::CollectHints(p_amount, coins);
    // Takes at most what the player has, so the balance does not go below 0: at a price of 225 and
    // a balance of 150, 150 are taken.
    inventory->ModifyCoinsValue(-std::min(coins, inventory->Coins()), true);
    if (bomb) {
        // Unlike the advertisement path this passes false, and the delayed call on the next line
        // brings the counter up to date.
        inventory->ModifyBombsValue(p_amount, false);
        inventory->RunDelayedBombsUpdate(0.7f);
    } else {
        inventory->ModifyHintsValue(p_amount, false);
        inventory->RunDelayedHintsUpdate(0.7f);
    }
}

void RaForBoostersSO::OpenBoosterScreen(int32_t p_boosterType) {
    // Stored before the screen is shown, so the screen can read BoosterToBuy as it opens. It is
    // stored even when there is no screens manager.
    _boosterToBuyGroupC = p_boosterType;
    if (ScreensManager::Instance) ScreensManager::Instance->ShowScreen(E_ScreenName::RaForBoosters);
}

}  // namespace gridlark
