#pragma once
// The win-streak tower's settings.
#include "platform/core/DataAsset.h"

namespace gridlark {

class WinStreakDatabase final : public platform::DataAsset {};

}  // namespace gridlark
