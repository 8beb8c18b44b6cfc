#pragma once
// The request module of the leaderboards.
#include "services/ApiModule.h"

namespace gridlark {

class LeaderboardsAPI : public ApiModule {};

}  // namespace gridlark
