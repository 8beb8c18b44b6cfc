#include "social/FriendsInviteSO.h"

#include "platform/core/Log.h"

namespace gridlark {

bool FriendsInviteSO::CanClaimRewards() const {
    platform::Log::WarningOnce("[FriendsInvite] No list of invited friends yet; no invite reward to claim");
    return false;
}

}  // namespace gridlark
