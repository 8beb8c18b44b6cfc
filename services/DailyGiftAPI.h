#pragma once
// The request module of the daily gift.
#include "services/ApiModule.h"

namespace gridlark {

class DailyGiftAPI : public ApiModule {};

}  // namespace gridlark
