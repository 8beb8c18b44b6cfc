#include "services/RaForBoostersSO.h"

#include "foundation/DataManager.h"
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
            return 0;
    }
}

}  // namespace

void RaForBoostersSO::ResetData() { _boosterToBuyGroupC = NoBooster; }

void RaForBoostersSO::ProcessHintByAd(int32_t p_amount) {
    RaForBoostersAPI::CollectHints(p_amount, PackCoins(p_amount, 100, 225, 400));
    DataManager::UserInventory()->ModifyHintsValue(p_amount, true);
}

void RaForBoostersSO::ProcessBombByAd(int32_t p_amount) {
    RaForBoostersAPI::CollectBombs(p_amount, PackCoins(p_amount, 600, 1350, 2400));
    DataManager::UserInventory()->ModifyBombsValue(p_amount, true);
}

}  // namespace gridlark
