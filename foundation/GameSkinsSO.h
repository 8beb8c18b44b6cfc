#pragma once
// The skins of the game (bright and dark) with their colour values.
#include "platform/core/DataAsset.h"

namespace gridlark {

class GameSkinsSO final : public platform::DataAsset {};

}  // namespace gridlark
