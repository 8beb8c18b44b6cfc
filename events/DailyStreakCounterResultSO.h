#pragma once
// What the last won game did to the daily streak, for the result screen; in memory only.
#include "platform/core/DataAsset.h"

namespace gridlark {

class DailyStreakCounterResultSO final : public platform::DataAsset {};

}  // namespace gridlark
