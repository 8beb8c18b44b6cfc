#pragma once
// The request module of second chances after a lost game.
#include "foundation/E_SecondChanceType.h"
#include "services/ApiModule.h"

namespace gridlark {

class GameOverAPI : public ApiModule {
  public:
    // The reply's coin count, when it has one, becomes the balance.
    void Start() override;

    // "second_chance" with "currency" = "coins" or "ad", through the offline queue.
    static void UseSecondChance(E_SecondChanceType p_Currency);

    // What a second chance's request and reply share with the win streak's continue.
    static WssContent SecondChanceContent(E_SecondChanceType p_Currency);
    static void TakeCoinsBalance(const platform::Json& p_reply);
};

}  // namespace gridlark
