#pragma once
// The request module of the leaderboards: the rankings are asked when their screen opens.
#include "platform/core/Event.h"
#include "services/ApiModule.h"

namespace gridlark {

class LeaderboardsAPI : public ApiModule {
  public:
    // The leaderboards reply, whole, for the leaderboard store (wired by the game's composition).
    platform::Event<const platform::Json&> OnLeaderboards;

    void Start() override;
    static void Leaderboards();
};

}  // namespace gridlark
