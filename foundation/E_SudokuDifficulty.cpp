/*
 * Maps difficulties to their names and back over one shared table, and tells by number range which
 * values a board can have.
 */
#include "foundation/E_SudokuDifficulty.h"

#include <array>
#include <utility>

namespace gridlark {
namespace {
constexpr std::array<std::pair<E_SudokuDifficulty, std::string_view>, 7> kNames{{
    {E_SudokuDifficulty::easy, "easy"},
    {E_SudokuDifficulty::medium, "medium"},
    {E_SudokuDifficulty::hard, "hard"},
    {E_SudokuDifficulty::expert, "expert"},
    {E_SudokuDifficulty::daily_challenge, "daily_challenge"},
    {E_SudokuDifficulty::simple, "simple"},
    {E_SudokuDifficulty::none, "none"},
}};
}  // namespace

bool IsBoardDifficulty(E_SudokuDifficulty p_difficulty) {
    const auto value = static_cast<int32_t>(p_difficulty);
    // Holds only while the playable values run without a gap from easy (0) to simple (5); none
    // (999) and negative numbers fall outside.
    return value >= static_cast<int32_t>(E_SudokuDifficulty::easy) &&
           value <= static_cast<int32_t>(E_SudokuDifficulty::simple);
}

std::string_view DifficultyName(E_SudokuDifficulty p_difficulty) {
    for (const auto& [value, name] : kNames)
        if (value == p_difficulty) return name;
    return "unknown";
}

std::optional<E_SudokuDifficulty> DifficultyFromName(std::string_view p_name) {
    for (const auto& [value, name] : kNames)
        if (name == p_name) return value;
    // "unknown" has no row, so the fallback text of DifficultyName gives nothing here, while
    // "none" gives the value none.
    return std::nullopt;
}

}  // namespace gridlark
