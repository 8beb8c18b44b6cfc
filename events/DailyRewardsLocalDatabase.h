#pragma once
// The weighted reward tables of the daily gift.
#include "platform/core/DataAsset.h"

namespace gridlark {

class DailyRewardsLocalDatabase final : public platform::DataAsset {};

}  // namespace gridlark
