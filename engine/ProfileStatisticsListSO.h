#pragma once
// A profile's list of statistics entries (the own player's or another player's); never written.
#include "platform/core/DataAsset.h"

namespace gridlark {

class ProfileStatisticsListSO final : public platform::DataAsset {};

}  // namespace gridlark
