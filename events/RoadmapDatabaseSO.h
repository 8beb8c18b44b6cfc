#pragma once
// The roadmap events' art and settings.
#include "platform/core/DataAsset.h"

namespace gridlark {

class RoadmapDatabaseSO final : public platform::DataAsset {};

}  // namespace gridlark
