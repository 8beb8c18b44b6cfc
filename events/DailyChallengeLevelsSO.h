#pragma once
// The levels of the daily challenges.
#include "platform/core/DataAsset.h"

namespace gridlark {

class DailyChallengeLevelsSO final : public platform::DataAsset {};

}  // namespace gridlark
