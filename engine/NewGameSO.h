#pragma once
// Where the new-game menu was opened from.
#include "platform/core/DataAsset.h"

namespace gridlark {

class NewGameSO final : public platform::DataAsset {};

}  // namespace gridlark
