#pragma once
// Which kind of level an authoring tool makes or reads.
#include <cstdint>
#include <optional>
#include <string_view>

#include "foundation/E_SudokuDifficulty.h"

namespace gridlark {

enum class E_NewSudokuType : int32_t { Easy = 0, Medium = 1, Hard = 2, Expert = 3, Simple = 4 };

// The store list a kind of level belongs to.
constexpr E_SudokuDifficulty ListDifficultyOf(E_NewSudokuType p_type) {
    switch (p_type) {
        case E_NewSudokuType::Easy:
            return E_SudokuDifficulty::easy;
        case E_NewSudokuType::Medium:
            return E_SudokuDifficulty::medium;
        case E_NewSudokuType::Hard:
            return E_SudokuDifficulty::hard;
        case E_NewSudokuType::Expert:
            return E_SudokuDifficulty::expert;
        case E_NewSudokuType::Simple:
            return E_SudokuDifficulty::simple;
    }
    return E_SudokuDifficulty::none;
}

// The kind named by a difficulty name ("easy" ... "expert", "simple"), as the tools take it on the command
// line.
inline std::optional<E_NewSudokuType> NewSudokuTypeFromName(std::string_view p_name) {
    for (auto type : {E_NewSudokuType::Easy, E_NewSudokuType::Medium, E_NewSudokuType::Hard,
                      E_NewSudokuType::Expert, E_NewSudokuType::Simple}) {
        if (DifficultyName(ListDifficultyOf(type)) == p_name) return type;
    }
    return std::nullopt;
}

}  // namespace gridlark
