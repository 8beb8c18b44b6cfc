#pragma once
// The rules of one board as a value: its shape, its squares row by row and the moves of play. It knows
// nothing of stores, events, settings or time; every move says in its result what it changed, so the
// engine above can announce, score and save it. A default board has no squares.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/SudokuBoardShape.h"
#include "engine/SudokuMoveResult.h"
#include "engine/SudokuSquareData.h"
#include "engine/UndoActions.h"

namespace gridlark {

enum class E_ScanOrder { FromFirstRow, FromLastRow };  // rows in this order, each row from column 0

// A note that a number already in its row, column or box rules out.
struct SudokuNoteClash {
    const char* group;  // "ROW", "COLUMN" or "BOX"
    platform::Vector2Int square;
};

class SudokuBoard {
  public:
    using Position = platform::Vector2Int;
    // Hands out an index in [0, count) for the bomb's draws.
    using RandomIndex = std::function<int32_t(int32_t p_count)>;

    SudokuBoard() = default;
    // Squares given row by row; there must be one per square of the shape.
    SudokuBoard(SudokuBoardShape p_shape, std::vector<SudokuSquareData> p_squares);
    // The board of a level: digits row by row, 0 for an open square, givens matching the solution.
    // Nothing when the strings do not fit the shape.
    static std::optional<SudokuBoard> FromLevel(SudokuBoardShape p_shape, std::string_view p_unsolved,
                                                std::string_view p_solved);

    const SudokuBoardShape& Shape() const { return _shape; }
    bool HasSquares() const { return !_squares.empty(); }
    // The square at the position; null outside the board.
    const SudokuSquareData* At(Position p_position) const;
    SudokuSquareData* At(Position p_position);
    const std::vector<SudokuSquareData>& Squares() const { return _squares; }

    // The solved squares that hold the number, and N minus them.
    int32_t SolvedCountOf(int32_t p_number) const;
    int32_t NumberLeftAmount(int32_t p_number) const { return _shape.width - SolvedCountOf(p_number); }
    // The squares not solved yet.
    int32_t UnsolvedCount() const;
    // The numbers not every square of which is solved yet.
    int32_t NumbersLeft() const;
    bool IsSolved() const;
    std::vector<Position> UnsolvedSquares(E_ScanOrder p_order) const;
    std::vector<Position> SolvedSquaresOf(int32_t p_number, E_ScanOrder p_order) const;
    SudokuCompletion CompletionAt(Position p_position, int32_t p_number) const;
    // The first square in the row, the column or the box (column by column) that shows the number.
    std::optional<SudokuNoteClash> FindNoteClash(Position p_position, int32_t p_number) const;

    // The player's number: the number shown already is taken back; another replaces it and the
    // square's notes, and a correct one takes its note from the square's groups when asked to.
    SudokuMoveResult EnterNumber(Position p_position, int32_t p_number, bool p_removeGroupNotes);
    SudokuMoveResult ToggleNote(Position p_position, int32_t p_number);
    SudokuMoveResult EraseNotes(Position p_position);
    // Takes the player's number and the notes out of a square the player filled.
    SudokuMoveResult Erase(Position p_position);
    // Fills the solution for good: no notes, a fixed square; the number's note leaves the groups when asked.
    SudokuMoveResult Reveal(Position p_position, bool p_removeGroupNotes);
    // Notes every number that no square of its row, column or box shows, in every empty square.
    void AddMagicNotes();
    // Takes the number's note from every square of the square's groups; the squares that had one.
    std::vector<Position> RemoveGroupNotes(Position p_position, int32_t p_number);
    // What a bomb reveals: every unsolved square when there are at most this many, else this many drawn.
    std::vector<Position> PickBombSquares(int32_t p_count, const RandomIndex& p_randomIndex) const;

    // Snapshots of the squares, each followed, when asked, by the user squares of its groups.
    UndoActions Snapshot(const std::vector<Position>& p_positions, bool p_withGroups) const;
    // Puts the step's snapshots back; the positions that were outside the board.
    std::vector<Position> Restore(const UndoActions& p_step);

  private:
    bool ShowsNumber(const std::vector<Position>& p_group, int32_t p_number) const;
    bool IsGroupSolved(const std::vector<Position>& p_group) const;
    std::vector<Position> Scan(E_ScanOrder p_order,
                               const std::function<bool(const SudokuSquareData&)>& p_keep) const;

    SudokuBoardShape _shape;
    std::vector<SudokuSquareData> _squares;
};

}  // namespace gridlark
