#pragma once
// The request module of boosters earned by rewarded advertisements.
#include "services/ApiModule.h"

namespace gridlark {

class RaForBoostersAPI : public ApiModule {};

}  // namespace gridlark
