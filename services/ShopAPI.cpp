/*
 * Asks for the shop's free coins and pays them out on the reply: the listener set in Start
 * launches the flying coins if a master canvas exists, and changes the inventory's coins whether
 * or not it does.
 */
#include "services/ShopAPI.h"

#include "foundation/DataManager.h"
#include "foundation/MasterCanvasManager.h"
#include "services/UserInventorySO.h"

namespace gridlark {

void ShopAPI::Start() {
    RegisterAPIListener(E_WssEndPoint::free_coins, [](const platform::Json&) {
        if (MasterCanvasManager* master = MasterCanvasManager::Instance)
            master->ShowFlyingItems(E_ItemType::coins, FREE_COINS_AMOUNT, master->screenCenterRectTransform,
                                    master->coinsIconRectTransform, 0.01f);
        UserInventorySO& inventory = *DataManager::UserInventory();
        inventory.ModifyCoinsValue(FREE_COINS_AMOUNT, false);
        inventory.RunDelayedCoinsUpdate(0.8f);
    });
}

void ShopAPI::ClaimShopFreeCoins() { SendAPIRequest(E_WssEndPoint::free_coins); }

}  // namespace gridlark
