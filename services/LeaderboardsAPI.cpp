/*
 * Leaderboards sends a request without content; the listener set in Start passes the reply on to
 * OnLeaderboards.
 */
#include "services/LeaderboardsAPI.h"

namespace gridlark {

void LeaderboardsAPI::Start() {
    RegisterAPIListener(E_WssEndPoint::leaderboards,
                        [this](const platform::Json& p_reply) { OnLeaderboards.Raise(p_reply); });
}

void LeaderboardsAPI::Leaderboards() { SendAPIRequest(E_WssEndPoint::leaderboards); }

}  // namespace gridlark
