/*
 * Sends the roadmap event's requests and passes replies on as events. Start registers two
 * listeners, one for the event's node inside user_reload and one for the whole roadmap_event
 * reply; neither stores the data, so that is left to whoever subscribes. The static senders only
 * build their keys, in the order they go on the wire, and the two reward claims share
 * RewardContent and differ just in the endpoint.
 */
#include "services/RoadmapEventsAPI.h"

#include "foundation/DataManager.h"
#include "services/ReplyFields.h"
#include "services/RewardItemText.h"

namespace gridlark {
namespace {

WssContent RewardContent(const DailyReward& p_reward) {
    WssContent content;
    content.emplace_back("item", RewardItemText(p_reward.rewardType));
    content.emplace_back("amount", p_reward.amount);
    return content;
}

const char* MedalName(E_RoadmapLevelType p_type) {
    switch (p_type) {
        case E_RoadmapLevelType::gold_medal:
            return "gold";
        case E_RoadmapLevelType::silver_medal:
            return "silver";
        case E_RoadmapLevelType::bronze_medal:
            return "bronze";
        default:
            return nullptr;
    }
}

}  // namespace

void RoadmapEventsAPI::Start() {
    RegisterAPIListener(E_WssEndPoint::user_reload, [this](const platform::Json& p_reply) {
        // A reload without the node, or with one that is no object, raises nothing. The node is
        // part of the reply and lives no longer than it, so a subscriber that needs it later must
        // copy it.
        if (const platform::Json* event = PresentNodeOf(p_reply, "roadmap_event"))
            OnEventReloaded.Raise(*event);
    });
    RegisterAPIListener(E_WssEndPoint::roadmap_event,
                        [this](const platform::Json& p_reply) { OnEventDataReceived.Raise(p_reply); });
}

void RoadmapEventsAPI::RoadmapEvent() {
    SendTimedOutAPIRequest(E_WssEndPoint::roadmap_event, std::nullopt, {});
}

void RoadmapEventsAPI::RoadmapRewardClaim(const DailyReward& p_Reward) {
    SendAPIRequest(E_WssEndPoint::roadmap_reward_claim, RewardContent(p_Reward));
}

void RoadmapEventsAPI::RoadmapRewardTripleClaim(const DailyReward& p_Reward) {
    SendAPIRequest(E_WssEndPoint::roadmap_reward_triple, RewardContent(p_Reward));
}

void RoadmapEventsAPI::RoadmapMedalClaim(const RoadmapEventData& p_Event, E_RoadmapLevelType p_MedalType) {
    WssContent content;
    content.emplace_back("event_week", p_Event.serverEventWeek);
    // A null name leaves the key out altogether, which differs on the wire from sending it as
    // null.
    if (const char* medal = MedalName(p_MedalType)) content.emplace_back("medal", medal);
    SendAPIRequest(E_WssEndPoint::roadmap_medal_claim, content);
}

}  // namespace gridlark
