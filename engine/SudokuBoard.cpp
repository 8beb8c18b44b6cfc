/*
 * Holds the squares of one board and applies the player's moves to them. A move looks up its
 * square, records how it stood, changes it and returns a result with the outcome; moves that can
 * complete something also report the state of the row, column, box, number and board. Position
 * lookups go through At, whose null result makes a move return an empty result. Undo works on
 * copies: Snapshot must be taken before a move, and Restore writes the copies back.
 */
#include "engine/SudokuBoard.h"

#include <algorithm>
#include <utility>

namespace gridlark {

namespace {

// A move on the square as it stands before the move.
SudokuMoveResult MoveOf(platform::Vector2Int p_position, const SudokuSquareData& p_square) {
    SudokuMoveResult result;
    result.changedSquares = {p_position};
    // Must be read before the caller changes the square; afterwards it would describe the move's
    // result instead.
    result.wasSolved = p_square.IsInputCorrect();
    return result;
}

}  // namespace

SudokuBoard::SudokuBoard(SudokuBoardShape p_shape, std::vector<SudokuSquareData> p_squares)
    : _shape(p_shape), _squares(std::move(p_squares)) {
    // Pads a short list with default squares and cuts a long one, so the vector's size matches the
    // shape whose indices At uses.
    _squares.resize(static_cast<size_t>(_shape.SquareCount()));
}

// Builds a board from two texts with one digit per square, where '0' in the first marks a square
// to solve. Gives no board when a length is wrong, a solution digit lies outside 1 to the width,
// or a given digit differs from the solution. A '.' for an empty square is refused too: it becomes
// -2, which is neither 0 nor the solution.
std::optional<SudokuBoard> SudokuBoard::FromLevel(SudokuBoardShape p_shape, std::string_view p_unsolved,
                                                  std::string_view p_solved) {
    const size_t count = static_cast<size_t>(p_shape.SquareCount());
    if (p_unsolved.size() != count || p_solved.size() != count) return std::nullopt;
    SudokuBoard board(p_shape, {});
    for (size_t k = 0; k < count; ++k) {
        SudokuSquareData& square = board._squares[k];
        square.inputNumber = p_unsolved[k] - '0';
        square.correctNumber = p_solved[k] - '0';
        if (square.correctNumber < 1 || square.correctNumber > p_shape.width) return std::nullopt;
        if (square.inputNumber == 0) continue;
        if (square.inputNumber != square.correctNumber) return std::nullopt;
        square.numberType = E_SquareNumberType::Prefilled;
    }
    return board;
}

// Null for a position outside the shape or a board without squares; the methods below rely on this
// as their bounds check.
const SudokuSquareData* SudokuBoard::At(Position p_position) const {
    if (!HasSquares() || !_shape.Contains(p_position)) return nullptr;
    return &_squares[static_cast<size_t>(_shape.Index(p_position))];
}

SudokuSquareData* SudokuBoard::At(Position p_position) {
    // Casting const away is sound because this overload runs only on a board that is not const.
    return const_cast<SudokuSquareData*>(std::as_const(*this).At(p_position));
}

int32_t SudokuBoard::SolvedCountOf(int32_t p_number) const {
    return static_cast<int32_t>(
        std::count_if(_squares.begin(), _squares.end(), [&](const SudokuSquareData& p_square) {
            return p_square.inputNumber == p_number && p_square.IsInputCorrect();
        }));
}

int32_t SudokuBoard::UnsolvedCount() const {
    int32_t left = 0;
    for (int32_t n = 1; n <= _shape.width; ++n) left += NumberLeftAmount(n);
    return left;
}

int32_t SudokuBoard::NumbersLeft() const {
    int32_t left = 0;
    // Counts numbers, not squares: the comparison adds 1 for each number with some left. With
    // three 4s and one 7 left this gives 2, while UnsolvedCount gives 4.
    for (int32_t n = 1; n <= _shape.width; ++n) left += NumberLeftAmount(n) != 0;
    return left;
}

bool SudokuBoard::IsSolved() const {
    // Without this check a board with no squares would count as solved, since all_of is true for
    // an empty range.
    return HasSquares() &&
           std::all_of(_squares.begin(), _squares.end(), [](const SudokuSquareData& p_square) {
               return p_square.HasNumber() && p_square.IsInputCorrect();
           });
}

std::vector<SudokuBoard::Position> SudokuBoard::Scan(
    E_ScanOrder p_order, const std::function<bool(const SudokuSquareData&)>& p_keep) const {
    std::vector<Position> positions;
    if (!HasSquares()) return positions;
    for (int32_t row = 0; row < _shape.width; ++row) {
        // Only the order of the rows is reversed; columns run from 0 in both orders. At width 9,
        // FromLastRow starts at (0, 8) and ends at (8, 0).
        const int32_t y = p_order == E_ScanOrder::FromLastRow ? _shape.width - 1 - row : row;
        for (int32_t x = 0; x < _shape.width; ++x) {
            if (p_keep(*At({x, y}))) positions.push_back({x, y});
        }
    }
    return positions;
}

std::vector<SudokuBoard::Position> SudokuBoard::UnsolvedSquares(E_ScanOrder p_order) const {
    return Scan(p_order, [](const SudokuSquareData& p_square) { return !p_square.IsInputCorrect(); });
}

std::vector<SudokuBoard::Position> SudokuBoard::SolvedSquaresOf(int32_t p_number, E_ScanOrder p_order) const {
    return Scan(p_order, [&](const SudokuSquareData& p_square) {
        return p_square.inputNumber == p_number && p_square.IsInputCorrect();
    });
}

bool SudokuBoard::IsGroupSolved(const std::vector<Position>& p_group) const {
    // An empty group counts as solved, while a position off the board makes its group unsolved.
    return std::all_of(p_group.begin(), p_group.end(), [&](Position p_position) {
        const SudokuSquareData* square = At(p_position);
        return square && square->IsInputCorrect();
    });
}

bool SudokuBoard::ShowsNumber(const std::vector<Position>& p_group, int32_t p_number) const {
    return std::any_of(p_group.begin(), p_group.end(), [&](Position p_position) {
        const SudokuSquareData* square = At(p_position);
        return square && square->inputNumber == p_number;
    });
}

// Describes how the board stands now, not what the last move changed, so a row that was already
// complete is reported again. It must therefore run after the square has been updated.
SudokuCompletion SudokuBoard::CompletionAt(Position p_position, int32_t p_number) const {
    if (!At(p_position)) return {};
    SudokuCompletion completion;
    completion.row = IsGroupSolved(_shape.Row(p_position.y));
    completion.column = IsGroupSolved(_shape.Column(p_position.x));
    completion.box = IsGroupSolved(_shape.Box(p_position));
    completion.number = NumberLeftAmount(p_number) <= 0;
    completion.solved = IsSolved();
    return completion;
}

std::optional<SudokuNoteClash> SudokuBoard::FindNoteClash(Position p_position, int32_t p_number) const {
    if (!At(p_position)) return std::nullopt;
    const std::pair<const char*, std::vector<Position>> groups[] = {{"ROW", _shape.Row(p_position.y)},
                                                                    {"COLUMN", _shape.Column(p_position.x)},
                                                                    {"BOX", _shape.BoxByColumns(p_position)}};
    // The order decides which clash is reported: a number found in both the row and the column is
    // named as ROW. Only entered numbers are compared, right or wrong; notes do not clash.
    for (const auto& [name, group] : groups) {
        for (Position position : group) {
            if (At(position)->inputNumber == p_number) return SudokuNoteClash{name, position};
        }
    }
    return std::nullopt;
}

// Entering the number the square already shows clears it; another number replaces the entry and
// wipes the square's notes. A wrong number stays on the board as a mistake, and only a correct one
// removes that number's notes from the groups.
SudokuMoveResult SudokuBoard::EnterNumber(Position p_position, int32_t p_number, bool p_removeGroupNotes) {
    SudokuSquareData* square = At(p_position);
    if (!square) return {};
    SudokuMoveResult result = MoveOf(p_position, *square);
    if (square->inputNumber == p_number) {
        // Notes wiped when the number was entered do not come back here; that takes a snapshot and
        // Restore.
        square->inputNumber = 0;
        result.outcome = E_MoveOutcome::NumberCleared;
    } else {
        square->SetNumber(p_number);
        square->noteNumbersList.clear();
        result.outcome = square->IsInputCorrect() ? E_MoveOutcome::Correct : E_MoveOutcome::Mistake;
        if (square->IsInputCorrect() && p_removeGroupNotes)
            result.notesRemovedFrom = RemoveGroupNotes(p_position, p_number);
    }
    result.completion = CompletionAt(p_position, p_number);
    return result;
}

SudokuMoveResult SudokuBoard::ToggleNote(Position p_position, int32_t p_number) {
    SudokuSquareData* square = At(p_position);
    if (!square) return {};
    SudokuMoveResult result = MoveOf(p_position, *square);
    bool added = false;
    square->MakeNote(p_number, added);
    result.outcome = added ? E_MoveOutcome::NoteAdded : E_MoveOutcome::NoteRemoved;
    result.completion = CompletionAt(p_position, p_number);
    return result;
}

SudokuMoveResult SudokuBoard::EraseNotes(Position p_position) {
    SudokuSquareData* square = At(p_position);
    // A square without notes gives the empty result, so nothing is reported as erased. The entered
    // number is untouched, and the completion keeps its default.
    if (!square || !square->HasNotes()) return {};
    SudokuMoveResult result = MoveOf(p_position, *square);
    square->noteNumbersList.clear();
    result.outcome = E_MoveOutcome::NotesErased;
    return result;
}

SudokuMoveResult SudokuBoard::Erase(Position p_position) {
    SudokuSquareData* square = At(p_position);
    // A square that may not be erased is left as it is and gives the empty result. Otherwise
    // number and notes go together, and the completion is not computed.
    if (!square || !square->CanBeErasedNormal()) return {};
    SudokuMoveResult result = MoveOf(p_position, *square);
    square->inputNumber = 0;
    square->noteNumbersList.clear();
    result.outcome = E_MoveOutcome::Erased;
    return result;
}

SudokuMoveResult SudokuBoard::Reveal(Position p_position, bool p_removeGroupNotes) {
    SudokuSquareData* square = At(p_position);
    if (!square) return {};
    SudokuMoveResult result = MoveOf(p_position, *square);
    square->inputNumber = square->correctNumber;
    square->noteNumbersList.clear();
    // From here on the revealed number has the same type as the level's given numbers.
    square->numberType = E_SquareNumberType::Prefilled;
    result.outcome = E_MoveOutcome::Revealed;
    if (p_removeGroupNotes) result.notesRemovedFrom = RemoveGroupNotes(p_position, square->correctNumber);
    result.completion = CompletionAt(p_position, square->correctNumber);
    return result;
}

// Fills each empty square with the numbers that its row, column and box do not show. If together
// they show 1, 2, 4, 5, 6, 7 and 8 on a board of width 9, the square gets notes 3 and 9. Notes are
// not entries, so those added to one square do not affect the next.
void SudokuBoard::AddMagicNotes() {
    for (int32_t y = 0; y < _shape.width; ++y) {
        for (int32_t x = 0; x < _shape.width; ++x) {
            SudokuSquareData* square = At({x, y});
            if (!square || !square->IsEmpty()) continue;
            const std::vector<Position> row = _shape.Row(y), column = _shape.Column(x),
                                        box = _shape.Box({x, y});
            // A wrong entry of the number in a group rules it out as much as a right one.
            for (int32_t n = 1; n <= _shape.width; ++n) {
                if (!ShowsNumber(column, n) && !ShowsNumber(row, n) && !ShowsNumber(box, n))
                    square->MakeMagicNote(n);
            }
        }
    }
}

std::vector<SudokuBoard::Position> SudokuBoard::RemoveGroupNotes(Position p_position, int32_t p_number) {
    std::vector<Position> cleared;
    if (!At(p_position)) return cleared;
    for (Position position : _shape.Groups(p_position)) {
        SudokuSquareData* square = At(position);
        // Squares without the note are skipped, so the returned list names just the squares that
        // changed.
        if (!square->ExistNote(p_number)) continue;
        square->RemoveNote(p_number);
        cleared.push_back(position);
    }
    return cleared;
}

std::vector<SudokuBoard::Position> SudokuBoard::PickBombSquares(int32_t p_count,
                                                                const RandomIndex& p_randomIndex) const {
    std::vector<Position> open = UnsolvedSquares(E_ScanOrder::FromFirstRow);
    // With too few open squares all of them are returned and nothing is drawn. Past this line
    // there are more squares than draws, so the list cannot run empty and the clamp below has a
    // valid range.
    if (open.size() <= static_cast<size_t>(p_count)) return open;
    std::vector<Position> picked;
    for (int32_t draw = 0; draw < p_count; ++draw) {
        const int32_t index = std::clamp(p_randomIndex(static_cast<int32_t>(open.size())), 0,
                                         static_cast<int32_t>(open.size()) - 1);
        picked.push_back(open[static_cast<size_t>(index)]);
        // Removing the drawn square prevents picking it twice. Three draws from ten open squares
        // choose among 10, 9 and 8.
        open.erase(open.begin() + index);
    }
    return picked;
}

UndoActions SudokuBoard::Snapshot(const std::vector<Position>& p_positions, bool p_withGroups) const {
    UndoActions step;
    for (Position position : p_positions) {
        if (const SudokuSquareData* square = At(position))
            step.squaresStateList.emplace_back(position, *square);
        if (!p_withGroups) continue;
        // A square shared by several groups or positions may be listed more than once. All copies
        // show the same state, as nothing changes during the snapshot, so restoring it repeatedly
        // gives the same square.
        for (Position member : _shape.Groups(position)) {
            const SudokuSquareData* square = At(member);
            if (square && square->IsUserFillType()) step.squaresStateList.emplace_back(member, *square);
        }
    }
    return step;
}

std::vector<SudokuBoard::Position> SudokuBoard::Restore(const UndoActions& p_step) {
    std::vector<Position> outside;
    // Each square is replaced as a whole, including its notes and type. Positions off the board do
    // not stop the rest; they are returned to the caller.
    for (const SquareState& snapshot : p_step.squaresStateList) {
        if (SudokuSquareData* square = At(snapshot.squarePosition)) {
            *square = snapshot.squareData;
        } else {
            outside.push_back(snapshot.squarePosition);
        }
    }
    return outside;
}

}  // namespace gridlark
