// Which groups of the changed square are complete after a move, announced per group or as rings of
// growing distance around the square; the same check counts the combo. The board answers what is
// complete; this file decides how it is announced.
#include "engine/SudokuGameSO.h"

#include <algorithm>
#include <iterator>

#include "engine/ComboCounterSO.h"
#include "foundation/ABTestSO.h"

namespace gridlark {

namespace {

// A linear search, which is enough for lists no longer than one group of the board.
bool Contains(const std::vector<SudokuGameSO::Position>& p_list, SudokuGameSO::Position p_position) {
    return std::find(p_list.begin(), p_list.end(), p_position) != p_list.end();
}

}  // namespace

// For callers that have no move result at hand: it asks the board for the completion and then
// takes the same path as a move.
void SudokuGameSO::CheckRowColBoxCompletition(int32_t p_x, int32_t p_y, int32_t p_number) {
    if (!IsPositionInsideBoard(p_x, p_y)) return;
    AnnounceCompletion({p_x, p_y}, p_number, boardData.CompletionAt({p_x, p_y}, p_number));
}

// Chooses the announcement by test variant: cell variants announce groups and then the number,
// radial variants use rings, and the default announces groups without the number. Each branch
// counts the combo exactly once, through AnnounceGroups or AnnounceRadial, so a new branch has to
// do the same.
void SudokuGameSO::AnnounceCompletion(Position p_position, int32_t p_number,
                                      const SudokuCompletion& p_completion) {
    if (!IsPositionInsideBoard(p_position.x, p_position.y)) return;
    switch (_abTest->LineBoxFillAnims()) {
        case AB_LineBoxFillAnims::B_Cell_Fade:
        case AB_LineBoxFillAnims::C_Cell_Quorrel:
        case AB_LineBoxFillAnims::D_Cell_Slam:
            AnnounceGroups(p_position, p_completion);
            AnnounceNumber(p_number, p_completion.number);
            break;
        case AB_LineBoxFillAnims::E_Radial_Fade:
        case AB_LineBoxFillAnims::F_Radial_Quorrel:
        case AB_LineBoxFillAnims::G_Radial_Slam:
            AnnounceRadial(p_position, p_number, p_completion);
            break;
        default:
            AnnounceGroups(p_position, p_completion);
            break;
    }
}

// The 0 stands in the place of a number because AnnounceGroups reads just the row, column and box
// of the answer.
void SudokuGameSO::CheckLinearCompletition(int32_t p_x, int32_t p_y) {
    if (!IsPositionInsideBoard(p_x, p_y)) return;
    AnnounceGroups({p_x, p_y}, boardData.CompletionAt({p_x, p_y}, 0));
}

// The combo is counted even when no group is complete, so the counter is told about moves that
// complete nothing as well. Several groups completed by one square raise one event each but make a
// single combo call.
void SudokuGameSO::AnnounceGroups(Position p_position, const SudokuCompletion& p_completion) {
    if (p_completion.row) OnRowCompleted(p_position);
    if (p_completion.column) OnColumnCompleted(p_position);
    if (p_completion.box) OnBoxCompleted(p_position);
    CountCombo(p_position.x, p_position.y, p_completion.row, p_completion.column, p_completion.box);
}

// Works from the amount left instead of a move's completion, and treats an amount below zero as
// complete too.
void SudokuGameSO::CheckNumberCompletition(int32_t p_number) {
    AnnounceNumber(p_number, NumberLeftAmount(p_number) <= 0);
}

// The list is refreshed whether or not the number is complete; the event alone depends on it. The
// event carries the selected square, which during a bomb may differ from the square just filled.
void SudokuGameSO::AnnounceNumber(int32_t p_number, bool p_complete) {
    _numberCompletedPos = boardData.SolvedSquaresOf(p_number, E_ScanOrder::FromLastRow);
    if (p_complete) OnNumberCompleted(_numberCompletedPos, _selectedSquarePos);
}

void SudokuGameSO::CheckRadialCompletition(int32_t p_x, int32_t p_y, int32_t p_number) {
    if (!IsPositionInsideBoard(p_x, p_y)) return;
    AnnounceRadial({p_x, p_y}, p_number, boardData.CompletionAt({p_x, p_y}, p_number));
}

// Flags and lists are kept in members because RadialPosValidation reads them, so they must all be
// set before the rings are filtered. The number's event goes out first, then the rings, then the
// combo.
void SudokuGameSO::AnnounceRadial(Position p_position, int32_t p_number,
                                  const SudokuCompletion& p_completion) {
    const SudokuBoardShape& shape = boardData.Shape();
    // The group lists are read only while their group is complete.
    auto groupIf = [](bool p_complete, std::vector<Position> p_group) {
        return p_complete ? std::move(p_group) : std::vector<Position>{};
    };
    _isRowCompleted = p_completion.row;
    _isColCompleted = p_completion.column;
    _isBoxCompleted = p_completion.box;
    _isNumberCompleted = p_completion.number;
    // A row is found by y and a column by x: for the square (3, 5) these are row 5 and column 3.
    _rowCompletedPos = groupIf(_isRowCompleted, shape.Row(p_position.y));
    _colCompletedPos = groupIf(_isColCompleted, shape.Column(p_position.x));
    _boxCompletedPos = groupIf(_isBoxCompleted, shape.Box(p_position));
    // Filled even for an unfinished number; the flag keeps RadialPosValidation from using it then.
    // The scan starts at the first row, while AnnounceNumber starts at the last.
    _numberCompletedPos = boardData.SolvedSquaresOf(p_number, E_ScanOrder::FromFirstRow);
    if (_isNumberCompleted) OnRadialCompletedNumber(_numberCompletedPos, p_position);

    // Each ring keeps the squares of the completed groups it reaches.
    _radialRings.clear();
    for (const std::vector<Position>& ring : shape.RingsAround(p_position)) {
        std::vector<Position> reached;
        std::copy_if(ring.begin(), ring.end(), std::back_inserter(reached),
                     [&](Position p_square) { return RadialPosValidation(p_square.x, p_square.y); });
        // Empty rings are dropped, so an index in _radialRings is a place in the order and not a
        // distance. If nothing is reached at distance 2, the squares of distance 3 move up into
        // its place.
        if (!reached.empty()) _radialRings.push_back(std::move(reached));
    }
    if (!_radialRings.empty()) OnRadialComplete(_radialRings);
    CountCombo(p_position.x, p_position.y, _isRowCompleted, _isColCompleted, _isBoxCompleted);
}

// True when the square lies in at least one completed group. A square in both a completed row and
// a completed box still passes once, so it appears once in its ring.
bool SudokuGameSO::RadialPosValidation(int32_t p_x, int32_t p_y) const {
    const Position position{p_x, p_y};
    return (_isRowCompleted && Contains(_rowCompletedPos, position)) ||
           (_isColCompleted && Contains(_colCompletedPos, position)) ||
           (_isBoxCompleted && Contains(_boxCompletedPos, position)) ||
           (_isNumberCompleted && Contains(_numberCompletedPos, position));
}

// The control variant leaves the counter untouched. Otherwise the counter reports through the last
// argument whether this move earns a bonus, which starts as false so that an unset answer gives
// nothing.
void SudokuGameSO::CountCombo(int32_t p_x, int32_t p_y, bool p_row, bool p_column, bool p_box) {
    if (_abTest->ComboCounter() == AB_ComboCounter::A_Control) return;
    bool bonus = false;
    _comboCounterSO->CheckComboCounter(p_x, p_y, p_row, p_column, p_box, bonus);
    // The bonus is one point of experience on top of what the square earned, recorded for undo
    // like the rest.
    if (bonus) AddExperience(p_x, p_y, 1.0f, true);
}

}  // namespace gridlark
