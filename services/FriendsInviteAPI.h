#pragma once
// The request module of friend invites and their rewards; the rewards themselves come with user_reload.
#include <string>

#include "services/ApiModule.h"

namespace gridlark {

class FriendsInviteAPI : public ApiModule {
  public:
    // "friend_code": the referring player's code from a resolved invite link.
    static void FriendJoined(const std::string& p_FriendCode);
    // "friend_id": the friend whose reward the player claims.
    static void FriendRewardClaim(const std::string& p_FriendId);
};

}  // namespace gridlark
