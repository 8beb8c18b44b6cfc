#pragma once
// What one move did to the board: the squares it changed, the notes it took from other squares and what
// it completed. The engine turns it into its events, experience and score.
#include <cstdint>
#include <vector>

#include "platform/geometry/Vector2Int.h"

namespace gridlark {

enum class E_MoveOutcome : int32_t {
    Nothing,  // the move did not apply to the square: nothing changed
    NoteAdded,
    NoteRemoved,
    NotesErased,
    NumberCleared,  // the number shown was entered again and taken back
    Correct,        // the player's number is the solution
    Mistake,
    Erased,
    Revealed,  // a booster or automatic completion filled the solution
};

// Which groups of the moved square are solved after the move, whether all squares of its number are,
// and whether the whole board is.
struct SudokuCompletion {
    bool row = false;
    bool column = false;
    bool box = false;
    bool number = false;
    bool solved = false;

    bool operator==(const SudokuCompletion&) const = default;
};

struct SudokuMoveResult {
    E_MoveOutcome outcome = E_MoveOutcome::Nothing;
    std::vector<platform::Vector2Int> changedSquares;
    std::vector<platform::Vector2Int> notesRemovedFrom;  // other squares that lost the number's note
    bool wasSolved = false;                              // the square held its solution before the move
    SudokuCompletion completion;

    bool Changed() const { return outcome != E_MoveOutcome::Nothing; }
};

}  // namespace gridlark
