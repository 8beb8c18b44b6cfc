#pragma once
// A player's role in a club; saved as its number, received by its value name.
#include <cstdint>
#include <string_view>
#include <utility>

#include "foundation/EnumExtensionMethods.h"

namespace gridlark {

enum class E_ClubPlayerRoleType : int32_t { member = 0, leader = 1 };

template <>
struct EnumDescriptions<E_ClubPlayerRoleType> {
    static constexpr std::pair<E_ClubPlayerRoleType, std::string_view> table[] = {
        {E_ClubPlayerRoleType::member, "member"},
        {E_ClubPlayerRoleType::leader, "leader"},
    };
};

}  // namespace gridlark
