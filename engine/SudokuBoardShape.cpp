/*
 * Works out which squares belong together, as fresh lists of positions computed from the shape's
 * three sizes; nothing is kept between calls. Both box orders go through BoxWalk, and Groups joins
 * a row, a column and a box. RingsAround needs no groups, only Contains and Index. Row, Column and
 * the box walks do not check their arguments, so a position outside the board yields squares
 * outside it.
 */
#include "engine/SudokuBoardShape.h"

#include <array>

namespace gridlark {

namespace {

constexpr std::array<platform::Vector2Int, 4> kRingSteps{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};

}  // namespace

std::vector<SudokuBoardShape::Position> SudokuBoardShape::Row(int32_t p_y) const {
    std::vector<Position> positions;
    for (int32_t x = 0; x < width; ++x) positions.push_back({x, p_y});
    return positions;
}

std::vector<SudokuBoardShape::Position> SudokuBoardShape::Column(int32_t p_x) const {
    std::vector<Position> positions;
    for (int32_t y = 0; y < width; ++y) positions.push_back({p_x, y});
    return positions;
}

std::vector<SudokuBoardShape::Position> SudokuBoardShape::Box(Position p_position) const {
    return BoxWalk(p_position, false);
}

std::vector<SudokuBoardShape::Position> SudokuBoardShape::BoxByColumns(Position p_position) const {
    return BoxWalk(p_position, true);
}

// On the 6x6 board, (4, 3) has its box origin at (3, 2). By rows the walk gives (3, 2), (4, 2),
// (5, 2), (3, 3) and so on; by columns (3, 2), (3, 3), (4, 2).
std::vector<SudokuBoardShape::Position> SudokuBoardShape::BoxWalk(Position p_position,
                                                                  bool p_byColumns) const {
    const Position origin = BoxOrigin(p_position);
    const int32_t outer = p_byColumns ? boxWidth : boxHeight, inner = p_byColumns ? boxHeight : boxWidth;
    std::vector<Position> positions;
    for (int32_t o = 0; o < outer; ++o) {
        for (int32_t i = 0; i < inner; ++i)
            positions.push_back(p_byColumns ? origin + Position{o, i} : origin + Position{i, o});
    }
    return positions;
}

std::vector<SudokuBoardShape::Position> SudokuBoardShape::Groups(Position p_position) const {
    std::vector<Position> positions = Row(p_position.y);
    const std::vector<Position> column = Column(p_position.x), box = Box(p_position);
    positions.insert(positions.end(), column.begin(), column.end());
    positions.insert(positions.end(), box.begin(), box.end());
    return positions;
}

std::vector<std::vector<SudokuBoardShape::Position>> SudokuBoardShape::RingsAround(Position p_origin) const {
    std::vector<std::vector<Position>> rings;
    if (!Contains(p_origin)) return rings;
    std::vector<bool> visited(static_cast<size_t>(SquareCount()), false);
    visited[Index(p_origin)] = true;
    rings.push_back({p_origin});
    while (true) {
        std::vector<Position> ring;
        // The new ring is collected apart and appended after this loop, because growing rings here
        // could move the ring being read.
        for (Position from : rings.back()) {
            for (Position step : kRingSteps) {
                const Position to = from + step;
                if (!Contains(to) || visited[Index(to)]) continue;
                visited[Index(to)] = true;
                ring.push_back(to);
            }
        }
        // An empty ring means every square has been reached. From (4, 4) on the 9x9 board that
        // leaves nine rings, distances 0 to 8.
        if (ring.empty()) return rings;
        rings.push_back(std::move(ring));
    }
}

SudokuBoardShape SudokuBoardShape::ForDifficulty(E_SudokuDifficulty p_difficulty) {
    return p_difficulty == E_SudokuDifficulty::simple ? Simple() : Classic();
}

std::optional<SudokuBoardShape> SudokuBoardShape::ForLength(size_t p_length) {
    if (p_length == 81) return Classic();
    if (p_length == 36) return Simple();
    return std::nullopt;
}

}  // namespace gridlark
