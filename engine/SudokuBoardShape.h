#pragma once
// The geometry of a board: 9x9 with 3x3 boxes, or the simple 6x6 board with boxes 3 wide and 2 high.
#include <cstdint>
#include <optional>

#include "engine/E_SudokuDifficulty.h"

namespace gridlark {

struct SudokuBoardShape {
    int32_t width = 9;  // squares across and down; also the largest number on the board
    int32_t boxWidth = 3;
    int32_t boxHeight = 3;

    int32_t SquareCount() const { return width * width; }
    // Index of the box that holds (x, y), counting boxes row by row.
    int32_t BoxIndex(int32_t p_x, int32_t p_y) const {
        return (p_y / boxHeight) * (width / boxWidth) + p_x / boxWidth;
    }

    static constexpr SudokuBoardShape Classic() { return {9, 3, 3}; }
    static constexpr SudokuBoardShape Simple() { return {6, 3, 2}; }
    // simple gives the 6x6 board, every other difficulty the 9x9 board.
    static SudokuBoardShape ForDifficulty(E_SudokuDifficulty p_difficulty);
    // The board whose level strings have this many characters (81 or 36).
    static std::optional<SudokuBoardShape> ForLength(size_t p_length);

    bool operator==(const SudokuBoardShape&) const = default;
};

}  // namespace gridlark
