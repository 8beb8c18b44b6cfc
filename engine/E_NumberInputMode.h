#pragma once
// What a number button does: enter a number, or toggle a pencil note.
#include <cstdint>

namespace gridlark {

enum class E_NumberInputMode : int32_t { Number = 0, Note = 1 };

}  // namespace gridlark
