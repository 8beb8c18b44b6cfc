#pragma once
// The result record of a solved board, filled by the engine and read by the result screens; in memory only.
#include "platform/core/DataAsset.h"

namespace gridlark {

class GameResultSO final : public platform::DataAsset {};

}  // namespace gridlark
