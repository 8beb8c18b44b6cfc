#pragma once
// The formats of a paid advertisement impression; sent to the server by their value names.
#include <cstdint>
#include <string_view>

namespace gridlark {

enum class E_AdType : int32_t { banner = 0, interstitial = 1, rewarded = 2 };

// The value name ("banner", "interstitial", "rewarded"); "banner" for a number that names no value.
constexpr std::string_view AdTypeName(E_AdType p_type) {
    switch (p_type) {
        case E_AdType::interstitial:
            return "interstitial";
        case E_AdType::rewarded:
            return "rewarded";
        case E_AdType::banner:
            break;
    }
    return "banner";
}

}  // namespace gridlark
