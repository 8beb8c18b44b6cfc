#include "engine/SudokuBoardShape.h"

namespace gridlark {

SudokuBoardShape SudokuBoardShape::ForDifficulty(E_SudokuDifficulty p_difficulty) {
    return p_difficulty == E_SudokuDifficulty::simple ? Simple() : Classic();
}

std::optional<SudokuBoardShape> SudokuBoardShape::ForLength(size_t p_length) {
    if (p_length == 81) return Classic();
    if (p_length == 36) return Simple();
    return std::nullopt;
}

}  // namespace gridlark
