#pragma once
// The authored table of difficulty progression levels.
#include "platform/core/DataAsset.h"

namespace gridlark {

class DifficultyProgressionDatabaseSO final : public platform::DataAsset {};

}  // namespace gridlark
