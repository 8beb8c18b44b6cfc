#include "services/RaForBoostersSO.h"

#include "engine/UserInventorySO.h"
#include "foundation/DataManager.h"

namespace gridlark {

void RaForBoostersSO::ResetData() { _boosterToBuyGroupC = NoBooster; }

void RaForBoostersSO::ProcessHintByAd(int32_t p_amount) {
    DataManager::UserInventory()->ModifyHintsValue(p_amount, true);
}

void RaForBoostersSO::ProcessBombByAd(int32_t p_amount) {
    DataManager::UserInventory()->ModifyBombsValue(p_amount, true);
}

}  // namespace gridlark
