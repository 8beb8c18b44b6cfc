#pragma once
// The environment the game runs in: the backend end point, whether data files are encrypted, the
// game-services environment and the developer tools follow it.
#include <cstdint>

namespace gridlark {

enum class E_GameEnvironment : int32_t { Development = 0, Production = 1 };

}  // namespace gridlark
