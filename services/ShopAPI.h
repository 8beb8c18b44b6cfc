#pragma once
// The request module of the shop: the free coins earned by a rewarded advertisement.
#include "services/ApiModule.h"

namespace gridlark {

class ShopAPI : public ApiModule {
  public:
    // The free coins' reply grants them, whatever it holds: 50 coins fly from the screen centre to the
    // coin counter, which shows the new balance 0.8 seconds later.
    void Start() override;

    // "free_coins", without keys, through the offline queue.
    static void ClaimShopFreeCoins();

    static constexpr int32_t FREE_COINS_AMOUNT = 50;
};

}  // namespace gridlark
