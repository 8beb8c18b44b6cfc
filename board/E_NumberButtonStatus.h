#pragma once
// The look of a number button.
#include <cstdint>

namespace gridlark {

enum class E_NumberButtonStatus : int32_t { Active = 0, Inactive = 1, NoteActive = 2, NoteInactive = 3 };

}  // namespace gridlark
