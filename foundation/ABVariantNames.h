#pragma once
// The value names of the variants of the experiments the experiment store holds ("A_Control",
// "B_Active", ...), as the developer tools show them.
#include <cstdint>
#include <string_view>

#include "foundation/ABTestTypes.h"

namespace gridlark {

// The name of the variant of the experiment; "None" for 0, empty for a number past the last variant or an
// experiment the store does not hold.
std::string_view ABVariantName(E_ABType p_type, int32_t p_variant);

}  // namespace gridlark
