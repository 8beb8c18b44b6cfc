#pragma once
// The formats of a paid advertisement impression; sent to the server by their value names.
#include <cstdint>
#include <string_view>
#include <utility>

#include "foundation/EnumExtensionMethods.h"

namespace gridlark {

enum class E_AdType : int32_t { banner = 0, interstitial = 1, rewarded = 2 };

template <>
struct EnumDescriptions<E_AdType> {
    static constexpr std::pair<E_AdType, std::string_view> table[] = {
        {E_AdType::banner, "banner"},
        {E_AdType::interstitial, "interstitial"},
        {E_AdType::rewarded, "rewarded"},
    };
};

}  // namespace gridlark
