#pragma once
// The request module of the roadmap event: the event's data from the server (asked when its screen opens,
// and the event's part of every user_reload reply), and the claims of its rewards and medals.
#include "foundation/DailyReward.h"
#include "foundation/E_RoadmapLevelType.h"
#include "foundation/RoadmapEventData.h"
#include "platform/core/Event.h"
#include "services/ApiModule.h"

namespace gridlark {

class RoadmapEventsAPI : public ApiModule {
  public:
    void Start() override;
    // The reload's roadmap event, for the event store (wired by the game's composition).
    platform::Event<const platform::Json&> OnEventReloaded;
    // The roadmap_event reply (progress, rank, players and the event's times).
    platform::Event<const platform::Json&> OnEventDataReceived;

    // "roadmap_event" without keys, under the 2-second answer time-out; nothing runs when it expires.
    static void RoadmapEvent();
    // "roadmap_reward_claim" and the chest's tripled "roadmap_reward_triple": the reward's item text and
    // its amount (a number).
    static void RoadmapRewardClaim(const DailyReward& p_Reward);
    static void RoadmapRewardTripleClaim(const DailyReward& p_Reward);
    // "roadmap_medal_claim": the event's week as the server sent it and, for a medal row, "gold",
    // "silver" or "bronze"; another row sends no medal.
    static void RoadmapMedalClaim(const RoadmapEventData& p_Event, E_RoadmapLevelType p_MedalType);
};

}  // namespace gridlark
