#pragma once
// The request module of boosters got by rewarded advertisements or bought with coins.
#include <cstdint>

#include "services/ApiModule.h"

namespace gridlark {

class RaForBoostersAPI : public ApiModule {
  public:
    // "collect_hints" / "collect_bombs": the amount (a number) and its coin value (a text).
    static void CollectHints(int32_t p_Amount, int32_t p_Coins);
    static void CollectBombs(int32_t p_Amount, int32_t p_Coins);
};

}  // namespace gridlark
