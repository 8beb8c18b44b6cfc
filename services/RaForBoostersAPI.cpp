/*
 * Reports collected boosters to the server, with hints and bombs differing only in their end
 * point.
 */
#include "services/RaForBoostersAPI.h"

#include <string>

namespace gridlark {
namespace {

// Builds the content both requests share. The amount goes as a number and the coins as text: 5 and
// 225 become 5 and "225".
WssContent CollectContent(int32_t p_amount, int32_t p_coins) {
    WssContent content;
    content.emplace_back("amount", p_amount);
    content.emplace_back("coins", std::to_string(p_coins));
    return content;
}

}  // namespace

void RaForBoostersAPI::CollectHints(int32_t p_Amount, int32_t p_Coins) {
    SendAPIRequest(E_WssEndPoint::collect_hints, CollectContent(p_Amount, p_Coins));
}

void RaForBoostersAPI::CollectBombs(int32_t p_Amount, int32_t p_Coins) {
    SendAPIRequest(E_WssEndPoint::collect_bombs, CollectContent(p_Amount, p_Coins));
}

}  // namespace gridlark
