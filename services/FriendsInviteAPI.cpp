/*
 * Packs one key and its text into a fresh content for each call and hands it to SendAPIRequest; no
 * listener for the replies is registered.
 */
#include "services/FriendsInviteAPI.h"

namespace gridlark {

void FriendsInviteAPI::FriendJoined(const std::string& p_FriendCode) {
    WssContent content;
    content.emplace_back("friend_code", p_FriendCode);
    SendAPIRequest(E_WssEndPoint::friend_joined, content);
}

void FriendsInviteAPI::FriendRewardClaim(const std::string& p_FriendId) {
    WssContent content;
    content.emplace_back("friend_id", p_FriendId);
    SendAPIRequest(E_WssEndPoint::friend_reward_claim, content);
}

}  // namespace gridlark
