// Which groups of the changed square are complete after a move, announced per group or as rings of
// growing distance around the square; the same check counts the combo.
#include "engine/SudokuGameSO.h"

#include <algorithm>

#include "engine/ComboCounterSO.h"
#include "foundation/ABTestSO.h"

namespace gridlark {

namespace {

bool Contains(const std::vector<SudokuGameSO::Position>& p_list, SudokuGameSO::Position p_position) {
    return std::find(p_list.begin(), p_list.end(), p_position) != p_list.end();
}

}  // namespace

void SudokuGameSO::CheckRowColBoxCompletition(int32_t p_x, int32_t p_y, int32_t p_number) {
    if (!IsPositionInsideBoard(p_x, p_y)) return;
    switch (_abTest->LineBoxFillAnims()) {
        case AB_LineBoxFillAnims::B_Cell_Fade:
        case AB_LineBoxFillAnims::C_Cell_Quorrel:
        case AB_LineBoxFillAnims::D_Cell_Slam:
            CheckLinearCompletition(p_x, p_y);
            CheckNumberCompletition(p_number);
            break;
        case AB_LineBoxFillAnims::E_Radial_Fade:
        case AB_LineBoxFillAnims::F_Radial_Quorrel:
        case AB_LineBoxFillAnims::G_Radial_Slam:
            CheckRadialCompletition(p_x, p_y, p_number);
            break;
        default:
            CheckLinearCompletition(p_x, p_y);
            break;
    }
}

void SudokuGameSO::CheckLinearCompletition(int32_t p_x, int32_t p_y) {
    if (!IsPositionInsideBoard(p_x, p_y)) return;
    const Position position{p_x, p_y};
    const bool row = IsGroupSolved(RowPositions(p_y));
    if (row) OnRowCompleted(position);
    const bool column = IsGroupSolved(ColumnPositions(p_x));
    if (column) OnColumnCompleted(position);
    const bool box = IsGroupSolved(BoxPositions(p_x, p_y));
    if (box) OnBoxCompleted(position);
    CountCombo(p_x, p_y, row, column, box);
}

void SudokuGameSO::CheckNumberCompletition(int32_t p_number) {
    _numberCompletedPos.clear();
    int32_t count = MaxNumbersAmount();
    for (int32_t y = _boardGridSize.y - 1; y >= 0; --y) {
        for (int32_t x = 0; x < _boardGridSize.x; ++x) {
            const SudokuSquareData& square = *boardData[x][y];
            if (square.inputNumber != p_number || !square.IsInputCorrect()) continue;
            _numberCompletedPos.push_back({x, y});
            --count;
        }
    }
    if (count <= 0) OnNumberCompleted(_numberCompletedPos, _selectedSquarePos);
}

void SudokuGameSO::CheckRadialCompletition(int32_t p_x, int32_t p_y, int32_t p_number) {
    if (!IsPositionInsideBoard(p_x, p_y)) return;
    auto solvedOf = [&](const std::vector<Position>& p_group, std::vector<Position>& o_solved) {
        o_solved.clear();
        for (Position position : p_group) {
            if (boardData[position.x][position.y]->IsInputCorrect()) o_solved.push_back(position);
        }
        return o_solved.size() == p_group.size();
    };
    _isRowCompleted = solvedOf(RowPositions(p_y), _rowCompletedPos);
    _isColCompleted = solvedOf(ColumnPositions(p_x), _colCompletedPos);
    _isBoxCompleted = solvedOf(BoxPositions(p_x, p_y), _boxCompletedPos);

    _numberCompletedPos.clear();
    for (int32_t y = 0; y < _boardGridSize.y; ++y) {
        for (int32_t x = 0; x < _boardGridSize.x; ++x) {
            const SudokuSquareData& square = *boardData[x][y];
            if (square.inputNumber == p_number && square.IsInputCorrect())
                _numberCompletedPos.push_back({x, y});
        }
    }
    _isNumberCompleted = static_cast<int32_t>(_numberCompletedPos.size()) >= MaxNumbersAmount();
    const Position origin{p_x, p_y};
    if (_isNumberCompleted) OnRadialCompletedNumber(_numberCompletedPos, origin);

    // Rings: a breadth-first walk over the whole board from the changed square; each step outwards
    // keeps the squares of the completed groups it reaches.
    _radialRings.clear();
    _radialVisited.assign(1, origin);
    std::vector<Position> frontier{origin};
    if (RadialPosValidation(p_x, p_y)) _radialRings.push_back({origin});
    while (!frontier.empty()) {
        std::vector<Position> next;
        std::vector<Position> ring;
        for (Position from : frontier) {
            for (Position step : _radialDirections) {
                const Position to = from + step;
                if (!IsPositionInsideBoard(to.x, to.y) || Contains(_radialVisited, to)) continue;
                _radialVisited.push_back(to);
                next.push_back(to);
                if (RadialPosValidation(to.x, to.y)) ring.push_back(to);
            }
        }
        if (!ring.empty()) _radialRings.push_back(std::move(ring));
        frontier = std::move(next);
    }
    if (!_radialRings.empty()) OnRadialComplete(_radialRings);
    CountCombo(p_x, p_y, _isRowCompleted, _isColCompleted, _isBoxCompleted);
}

bool SudokuGameSO::RadialPosValidation(int32_t p_x, int32_t p_y) const {
    const Position position{p_x, p_y};
    return (_isRowCompleted && Contains(_rowCompletedPos, position)) ||
           (_isColCompleted && Contains(_colCompletedPos, position)) ||
           (_isBoxCompleted && Contains(_boxCompletedPos, position)) ||
           (_isNumberCompleted && Contains(_numberCompletedPos, position));
}

void SudokuGameSO::CountCombo(int32_t p_x, int32_t p_y, bool p_row, bool p_column, bool p_box) {
    if (_abTest->ComboCounter() == AB_ComboCounter::A_Control) return;
    bool bonus = false;
    _comboCounterSO->CheckComboCounter(p_x, p_y, p_row, p_column, p_box, bonus);
    if (bonus) AddExperience(p_x, p_y, 1.0f, true);
}

}  // namespace gridlark
