#pragma once
// The request module of friend invites and their rewards.
#include "services/ApiModule.h"

namespace gridlark {

class FriendsInviteAPI : public ApiModule {};

}  // namespace gridlark
