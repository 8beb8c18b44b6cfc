#pragma once
// The geometry of a board: 9x9 with 3x3 boxes, or the simple 6x6 board with boxes 3 wide and 2 high.
// Every question of which squares share a row, a column or a box is answered here.
#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/E_SudokuDifficulty.h"
#include "platform/geometry/Vector2Int.h"

namespace gridlark {

struct SudokuBoardShape {
    using Position = platform::Vector2Int;

    int32_t width = 9;  // squares across and down; also the largest number on the board
    int32_t boxWidth = 3;
    int32_t boxHeight = 3;

    int32_t SquareCount() const { return width * width; }
    bool Contains(Position p_position) const {
        return p_position.x >= 0 && p_position.y >= 0 && p_position.x < width && p_position.y < width;
    }
    // Index of the square in row-by-row order (the order of the level strings).
    int32_t Index(Position p_position) const { return p_position.y * width + p_position.x; }
    // Index of the box that holds (x, y), counting boxes row by row.
    int32_t BoxIndex(int32_t p_x, int32_t p_y) const {
        return (p_y / boxHeight) * (width / boxWidth) + p_x / boxWidth;
    }
    // The top-left square of the box that holds the square.
    Position BoxOrigin(Position p_position) const {
        return {p_position.x / boxWidth * boxWidth, p_position.y / boxHeight * boxHeight};
    }

    // The squares of a group, each row from its first column.
    std::vector<Position> Row(int32_t p_y) const;
    std::vector<Position> Column(int32_t p_x) const;
    // The box row by row; BoxByColumns walks it column by column, each column from its top.
    std::vector<Position> Box(Position p_position) const;
    std::vector<Position> BoxByColumns(Position p_position) const;
    // The square's row, then its column, then its box; squares shared by two groups come twice.
    std::vector<Position> Groups(Position p_position) const;
    // Every square of the board by its distance from the origin: a breadth-first walk stepping down,
    // right, up and left, the origin alone first.
    std::vector<std::vector<Position>> RingsAround(Position p_origin) const;

    static constexpr SudokuBoardShape Classic() { return {9, 3, 3}; }
    static constexpr SudokuBoardShape Simple() { return {6, 3, 2}; }
    // simple gives the 6x6 board, every other difficulty the 9x9 board.
    static SudokuBoardShape ForDifficulty(E_SudokuDifficulty p_difficulty);
    // The board whose level strings have this many characters (81 or 36).
    static std::optional<SudokuBoardShape> ForLength(size_t p_length);

    bool operator==(const SudokuBoardShape&) const = default;

  private:
    std::vector<Position> BoxWalk(Position p_position, bool p_byColumns) const;
};

}  // namespace gridlark
