#pragma once
// Who fills a square: fixed squares (given by the level, or filled by a hint, a bomb, a mega bomb or
// automatic completion) and squares the player fills.
#include <cstdint>

namespace gridlark {

enum class E_SquareNumberType : int32_t { Prefilled = 0, UserFill = 1 };

}  // namespace gridlark
