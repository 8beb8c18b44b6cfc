#pragma once
// The difficulty of a board. Values are stored in saved games and level files; the server gets them 1-based.
#include <cstdint>
#include <optional>
#include <string_view>

namespace gridlark {

enum class E_SudokuDifficulty : int32_t {
    easy = 0,
    medium = 1,
    hard = 2,
    expert = 3,
    daily_challenge = 4,
    simple = 5,
    none = 999,
};

// A difficulty a board is played at: a value of the enumeration other than none. Saved games and day
// records may hold any number.
bool IsBoardDifficulty(E_SudokuDifficulty p_difficulty);
// The value name ("easy", "daily_challenge", ...); "unknown" for a value outside the enumeration.
std::string_view DifficultyName(E_SudokuDifficulty p_difficulty);
// The difficulty of a value name; nothing for a name the enumeration does not have.
std::optional<E_SudokuDifficulty> DifficultyFromName(std::string_view p_name);

}  // namespace gridlark
