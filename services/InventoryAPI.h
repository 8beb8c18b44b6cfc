#pragma once
// Inventory requests to the game server.
#include "engine/E_ItemType.h"

namespace gridlark {

class InventoryAPI {
  public:
    // "booster_use": the booster and whether it was bought with coins or taken from the stock.
    static void BoosterUse(E_ItemType, bool) {}
};

}  // namespace gridlark
