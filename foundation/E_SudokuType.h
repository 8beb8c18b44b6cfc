#pragma once
// The kind of game a board belongs to; saved as its number, sent to the server by its wire name.
#include <cstdint>
#include <string_view>
#include <utility>

#include "foundation/EnumExtensionMethods.h"

namespace gridlark {

enum class E_SudokuType : int32_t {
    unknown = 0,
    normal = 1,
    daily_challenges = 2,
    roadmap_event = 3,
    win_streak_event = 4,
};

template <>
struct EnumDescriptions<E_SudokuType> {
    static constexpr std::pair<E_SudokuType, std::string_view> table[] = {
        {E_SudokuType::unknown, "unknown"},
        {E_SudokuType::normal, "normal"},
        {E_SudokuType::daily_challenges, "daily_challenge"},
        {E_SudokuType::roadmap_event, "roadmap_event"},
        {E_SudokuType::win_streak_event, "win_streak_event"},
    };
};

// The value name ("normal", "daily_challenges", ...); "unknown" for a value outside the enumeration.
std::string_view SudokuTypeName(E_SudokuType p_type);

}  // namespace gridlark
