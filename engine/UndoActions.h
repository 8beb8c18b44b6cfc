#pragma once
// One undo step: snapshots of the squares a change may touch, and the experience the change earned.
// Serialized in the saved game and in the daily-challenge day records.
#include <vector>

#include "engine/SudokuSquareData.h"
#include "platform/geometry/Vector2Int.h"

namespace gridlark {

// The snapshot of one square. The notes are shared with the square: notes never change once made.
class SquareState {
  public:
    platform::Vector2Int squarePosition;
    SudokuSquareData squareData;

    SquareState() = default;
    SquareState(platform::Vector2Int p_position, const SudokuSquareData& p_square)
        : squarePosition(p_position), squareData(p_square) {}

    template <class V>
    void Fields(V& p_visitor) {
        p_visitor("squarePosition", squarePosition);
        p_visitor("squareData", squareData);
    }
};

class UndoActions {
  public:
    float experience = 0;
    std::vector<SquareState> squaresStateList;

    template <class V>
    void Fields(V& p_visitor) {
        p_visitor("experience", experience);
        p_visitor("squaresStateList", squaresStateList);
    }
};

}  // namespace gridlark
