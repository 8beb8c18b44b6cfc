#pragma once
// How a reward's item is named in requests: "coins", else "booster_" and the booster's value name.
#include <string>

#include "foundation/E_ItemType.h"

namespace gridlark {

inline std::string RewardItemText(E_ItemType p_type) {
    if (p_type == E_ItemType::coins) return "coins";
    return "booster_" + std::string(ItemTypeName(p_type));
}

}  // namespace gridlark
