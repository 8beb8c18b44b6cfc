/*
 * Keeps the server's list of invited friends as simple records and derives from it whether there
 * is anything to claim, how many coins it is worth and which claims to send. The methods share
 * that one list, and sending the claims empties it, so the amount has to be read first.
 */
#include "social/FriendsInviteSO.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/Log.h"
#include "services/FriendsInviteAPI.h"

namespace gridlark {

void FriendsInviteSO::SetInviteFriendsRewardsData(const platform::Json& p_FriendsRewards) {
    // Cleared before the check, so a reply that is no list leaves no rewards from an earlier one.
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
        // A numeric id such as 42 is stored as the text "42"; an entry without "reward" is kept,
        // but with nothing to collect.
        inviteFriendsRewardList.push_back({id->is_string() ? id->get<std::string>() : id->dump(),
                                           reward != entry.end() && *reward == "available"});
    }
}

bool FriendsInviteSO::CanClaimRewards() const {
    return std::any_of(inviteFriendsRewardList.begin(), inviteFriendsRewardList.end(),
                       [](const InvitedFriendsRewardData& p_entry) { return p_entry.isRewardAvailable; });
}

int32_t FriendsInviteSO::RewardAmount() const {
    const auto available =
        std::count_if(inviteFriendsRewardList.begin(), inviteFriendsRewardList.end(),
                      [](const InvitedFriendsRewardData& p_entry) { return p_entry.isRewardAvailable; });
    // Multiplied in 64 bits and capped at INT32_MAX, so a huge list cannot overflow: three
    // available friends give 3 * 500 = 1500.
    return static_cast<int32_t>(
        std::min<int64_t>(int64_t{available} * INVITE_FRIEND_REWARD_VALUE, INT32_MAX));
}

void FriendsInviteSO::SendRewardClaimToServer() {
    for (const InvitedFriendsRewardData& entry : inviteFriendsRewardList)
        if (entry.isRewardAvailable) FriendsInviteAPI::FriendRewardClaim(entry.friendId);
    inviteFriendsRewardList.clear();
}

}  // namespace gridlark
