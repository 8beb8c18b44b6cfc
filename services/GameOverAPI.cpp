#include "services/GameOverAPI.h"

namespace gridlark {

void GameOverAPI::UseSecondChance(E_SecondChanceType p_Currency) {
    SendAPIRequest(E_WssEndPoint::second_chance,
                   WssContent{{"currency", p_Currency == E_SecondChanceType::coins ? "coins" : "ad"}});
}

}  // namespace gridlark
