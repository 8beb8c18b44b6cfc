/*
 * Sends the second-chance request and turns its reply into a new coin balance, once Start has
 * registered TakeCoinsBalance.
 */
#include "services/GameOverAPI.h"

#include "foundation/DataManager.h"
#include "services/ReplyFields.h"
#include "services/UserInventorySO.h"

namespace gridlark {

void GameOverAPI::Start() { RegisterAPIListener(E_WssEndPoint::second_chance, TakeCoinsBalance); }

WssContent GameOverAPI::SecondChanceContent(E_SecondChanceType p_Currency) {
    return WssContent{{"currency", p_Currency == E_SecondChanceType::coins ? "coins" : "ad"}};
}

void GameOverAPI::TakeCoinsBalance(const platform::Json& p_reply) {
    // The optional is tested, not the number: a reply without coins leaves the balance alone,
    // while a count of 0 is set.
    if (std::optional<int32_t> coins = PresentIntegerOf(p_reply, "coins"))
        DataManager::UserInventory()->SetCoinsValue(*coins);
}

void GameOverAPI::UseSecondChance(E_SecondChanceType p_Currency) {
    SendAPIRequest(E_WssEndPoint::second_chance, SecondChanceContent(p_Currency));
}

}  // namespace gridlark
