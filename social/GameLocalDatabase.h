#pragma once
// The art tables: avatars, background colours, trophies, club emblems and country flags.
#include "platform/core/DataAsset.h"

namespace gridlark {

class GameLocalDatabase final : public platform::DataAsset {};

}  // namespace gridlark
