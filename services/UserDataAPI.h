#pragma once
// The request module of the player's account data and experiment variants.
#include "services/ApiModule.h"

namespace gridlark {

class UserDataAPI : public ApiModule {};

}  // namespace gridlark
