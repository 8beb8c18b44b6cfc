#pragma once
// What a reward or a purchase gives; sent to the server by its value name.
#include <cstdint>
#include <string_view>

namespace gridlark {

enum class E_ItemType : int32_t {
    coins = 0,
    hint = 1,
    bomb = 2,
    magic_note = 3,
    none = 999,
};

// The value name ("coins", "hint", "bomb", "magic_note", "none").
constexpr std::string_view ItemTypeName(E_ItemType p_type) {
    switch (p_type) {
        case E_ItemType::coins:
            return "coins";
        case E_ItemType::hint:
            return "hint";
        case E_ItemType::bomb:
            return "bomb";
        case E_ItemType::magic_note:
            return "magic_note";
        case E_ItemType::none:
            break;
    }
    return "none";
}

}  // namespace gridlark
