#pragma once
// The two skins of the game.
#include <cstdint>

namespace gridlark {

enum class E_SkinType : int32_t { Bright = 0, Dark = 1 };

}  // namespace gridlark
