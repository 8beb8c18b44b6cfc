#pragma once
// Whether a club takes anyone who asks or only those its leader accepts; saved as its number, sent and
// received by its value name.
#include <cstdint>
#include <string_view>
#include <utility>

#include "foundation/EnumExtensionMethods.h"

namespace gridlark {

enum class E_ClubJoinType : int32_t { anyone = 0, by_request = 1 };

template <>
struct EnumDescriptions<E_ClubJoinType> {
    static constexpr std::pair<E_ClubJoinType, std::string_view> table[] = {
        {E_ClubJoinType::anyone, "anyone"},
        {E_ClubJoinType::by_request, "by_request"},
    };
};

}  // namespace gridlark
