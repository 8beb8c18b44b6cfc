/*
 * Holds one member as plain values and names its fields to a visitor supplied by the caller.
 */
#pragma once
// One member of a club, as the club's profile lists it.
#include <cstdint>
#include <string>

#include "social/E_ClubPlayerRoleType.h"

namespace gridlark {

struct ClubMemberData {
    std::string username;
    int32_t userId = 0;
    int32_t avatar = -1;
    int32_t avatarBackground = -1;
    E_ClubPlayerRoleType role = E_ClubPlayerRoleType::member;
    bool isSelf = false;
    int32_t helps = -1;
    int32_t experience = -1;

    // The visitor can take the fields by reference, to read or to write them; a field not listed
    // here never reaches it.
    void Fields(auto& v) {
        v("username", username);
        v("userId", userId);
        v("avatar", avatar);
        v("avatarBackground", avatarBackground);
        v("role", role);
        v("isSelf", isSelf);
        v("helps", helps);
        v("experience", experience);
    }
};

}  // namespace gridlark
