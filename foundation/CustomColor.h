/*
 * Gives white at two opacities, 20 percent and fully transparent, as compile-time constants.
 */
#pragma once
// Shared colour constants.
#include "platform/geometry/Color.h"

namespace gridlark {

struct CustomColor {
    static constexpr platform::Color WhiteTransparent20{1, 1, 1, 0.2f};
    static constexpr platform::Color WhiteTransparent{1, 1, 1, 0};
};

}  // namespace gridlark
