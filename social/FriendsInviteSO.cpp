#include "social/FriendsInviteSO.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace gridlark {

void FriendsInviteSO::SetInviteFriendsRewardsData(const platform::Json& p_FriendsRewards) {
    inviteFriendsRewardList.clear();
    if (!p_FriendsRewards.is_array()) {
        platform::Log::Warningf("[FriendsInvite] The friends' rewards are {} instead of a list: none listed",
                                p_FriendsRewards.type_name());
        return;
    }
    for (const platform::Json& entry : p_FriendsRewards) {
        const auto id = entry.is_object() ? entry.find("friend_id") : entry.end();
        if (!entry.is_object() || id == entry.end() || !(id->is_string() || id->is_number_integer())) {
            platform::Log::Warningf("[FriendsInvite] A friend's reward {} names no friend: skipped",
                                    entry.dump());
            continue;
        }
        const auto reward = entry.find("reward");
        inviteFriendsRewardList.push_back({id->is_string() ? id->get<std::string>() : id->dump(),
                                           reward != entry.end() && *reward == "available"});
    }
}

bool FriendsInviteSO::CanClaimRewards() const {
    return std::any_of(inviteFriendsRewardList.begin(), inviteFriendsRewardList.end(),
                       [](const InvitedFriendsRewardData& p_entry) { return p_entry.isRewardAvailable; });
}

}  // namespace gridlark
