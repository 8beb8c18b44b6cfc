#pragma once
// How a second chance after a lost game is paid.
#include <cstdint>

namespace gridlark {

enum class E_SecondChanceType : int32_t { coins = 0, ad = 1 };

}  // namespace gridlark
