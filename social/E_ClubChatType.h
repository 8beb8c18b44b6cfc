#pragma once
// The kinds of club chat entries; saved as their number, received by their value name.
#include <cstdint>
#include <string_view>
#include <utility>

#include "foundation/EnumExtensionMethods.h"

namespace gridlark {

enum class E_ClubChatType : int32_t {
    none = 0,
    text = 1,
    help = 2,
    join = 3,
    leave = 4,
    kick = 5,
    club_is_full = 6,
    help_is_full = 7,
    auto_kick = 8
};

// Which member list a member list view shows.
enum class E_ClubMembersDataType : int32_t { SelfClub = 0, OtherClub = 1 };

template <>
struct EnumDescriptions<E_ClubChatType> {
    static constexpr std::pair<E_ClubChatType, std::string_view> table[] = {
        {E_ClubChatType::none, "none"},
        {E_ClubChatType::text, "text"},
        {E_ClubChatType::help, "help"},
        {E_ClubChatType::join, "join"},
        {E_ClubChatType::leave, "leave"},
        {E_ClubChatType::kick, "kick"},
        {E_ClubChatType::club_is_full, "club_is_full"},
        {E_ClubChatType::help_is_full, "help_is_full"},
        {E_ClubChatType::auto_kick, "auto_kick"},
    };
};

}  // namespace gridlark
