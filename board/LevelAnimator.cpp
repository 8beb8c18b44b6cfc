/*
 * Builds a board reveal as a list of beats and then plays it. Awake prepares four cell orders for
 * a 9x9 board; a run stores the grid, picks a pattern, turns it into steps and plays each step's
 * cells before waiting. The step builders read the stored grid and size, so both must be set
 * before steps are asked for. Line patterns are computed from the size, while spiral and random
 * ones filter the prepared orders.
 */
#include "board/LevelAnimator.h"

#include <utility>

#include "board/SudokuSquareController.h"
#include "engine/SudokuSquareData.h"
#include "foundation/ABTestSO.h"
#include "foundation/DataManager.h"
#include "foundation/ListExtensions.h"
#include "platform/core/Random.h"

namespace gridlark {
namespace {

using Position = LevelAnimator::Position;

// A spiral as its first cell and its straight runs (direction, length).
struct Run {
    Position direction;
    int32_t length;
};

// Each run continues from the last cell pushed, so its length counts only new cells and no corner
// repeats. The inward spiral is 1 first cell plus runs of 8, 8, 8, then 7, 7 down to 1, 1, which
// makes 81.
std::vector<Position> Spiral(Position p_first, const std::vector<Run>& p_runs) {
    std::vector<Position> cells{p_first};
    for (const Run& run : p_runs)
        for (int32_t i = 0; i < run.length; ++i) {
            const Position last = cells.back();
            cells.push_back({last.x + run.direction.x, last.y + run.direction.y});
        }
    return cells;
}

constexpr Position kRight{1, 0}, kLeft{-1, 0}, kUp{0, 1}, kDown{0, -1};

int DrawBelow(int p_count) { return platform::Random::Range(0, p_count); }

}  // namespace

void LevelAnimator::InitAnimPosLists() {
    // Both spirals turn clockwise with y = 8 drawn at the top; the outward one is its own table, not the
    // inward one reversed.
    _spiralInPos = Spiral({0, 8}, {{kRight, 8},
                                   {kDown, 8},
                                   {kLeft, 8},
                                   {kUp, 7},
                                   {kRight, 7},
                                   {kDown, 6},
                                   {kLeft, 6},
                                   {kUp, 5},
                                   {kRight, 5},
                                   {kDown, 4},
                                   {kLeft, 4},
                                   {kUp, 3},
                                   {kRight, 3},
                                   {kDown, 2},
                                   {kLeft, 2},
                                   {kUp, 1},
                                   {kRight, 1}});
    // Starts at the centre and ends at (8, 0), while the inward table starts at (0, 8) and ends at
    // the centre. These runs must also add up to 80, or cells would be missed or revealed twice.
    _spiralOutPos = Spiral({4, 4}, {{kDown, 1},
                                    {kLeft, 1},
                                    {kUp, 2},
                                    {kRight, 2},
                                    {kDown, 3},
                                    {kLeft, 3},
                                    {kUp, 4},
                                    {kRight, 4},
                                    {kDown, 5},
                                    {kLeft, 5},
                                    {kUp, 6},
                                    {kRight, 6},
                                    {kDown, 7},
                                    {kLeft, 7},
                                    {kUp, 8},
                                    {kRight, 8},
                                    {kDown, 8}});
    _randomNoisePos.clear();
    for (int32_t x = 0; x < 9; ++x)
        for (int32_t y = 0; y < 9; ++y) _randomNoisePos.push_back({x, y});
    _randomNumberedPos = _randomNoisePos;
}

// Adds the draw to the first pattern of a family, so a family's patterns must stay adjacent and in
// place in E_LevelLoadPattern: for B_Swipe a draw of 3 gives 0 + 3, RightToLeft.
E_LevelLoadPattern LevelAnimator::ChoosePattern(AB_LevelLoadAnims p_variant, int (*p_draw)(int)) {
    using P = E_LevelLoadPattern;
    switch (p_variant) {
        case AB_LevelLoadAnims::B_Swipe:
            return P(static_cast<int32_t>(P::TopToBottom) + p_draw(4));
        case AB_LevelLoadAnims::C_Spiral:
            return P(static_cast<int32_t>(P::SpiralIn) + p_draw(2));
        case AB_LevelLoadAnims::D_Random:
            return P(static_cast<int32_t>(P::RandomNoise) + p_draw(2));
        case AB_LevelLoadAnims::E_All: {
            constexpr AB_LevelLoadAnims kFamilies[] = {
                AB_LevelLoadAnims::B_Swipe, AB_LevelLoadAnims::C_Spiral, AB_LevelLoadAnims::D_Random};
            // The family is drawn first and the pattern second, so families are equally likely but
            // patterns are not: a given swipe comes up 1 time in 12, a given spiral or random
            // pattern 1 time in 6.
            return ChoosePattern(kFamilies[p_draw(3)], p_draw);
        }
        default:
            return P::TopToBottom;
    }
}

platform::Routine LevelAnimator::C_Anim_LevelLoad(Grid p_SquaresGrid, Position p_GridSize) {
    // Kept in a member because cells are looked up again after each wait; the grid and its squares
    // must stay in place until the reveal ends.
    _squaresGrid = std::move(p_SquaresGrid);
    _gridSize = p_GridSize;
    _lastPattern = ChoosePattern(DataManager::ABTest()->LevelLoadAnims(), DrawBelow);
    for (const RevealStep& step : RevealSteps(_lastPattern)) {
        for (Position cell : step.cells)
            _squaresGrid[static_cast<size_t>(cell.x)][static_cast<size_t>(cell.y)]->AnimateSquare(step.anim);
        // A step with no wait doesn't suspend, so the next step plays straight after it.
        if (step.wait > 0) co_await platform::Wait::Seconds(step.wait);
    }
}

std::vector<LevelAnimator::RevealStep> LevelAnimator::RevealSteps(E_LevelLoadPattern p_pattern) {
    using P = E_LevelLoadPattern;
    switch (p_pattern) {
        // Row 8 is drawn at the top, so top to bottom means counting y down.
        case P::TopToBottom:
            return LineSteps(true, true);
        case P::BottomToTop:
            return LineSteps(true, false);
        case P::LeftToRight:
            return LineSteps(false, false);
        case P::RightToLeft:
            return LineSteps(false, true);
        case P::SpiralIn:
            return CellSteps(_spiralInPos, false);
        case P::SpiralOut:
            return CellSteps(_spiralOutPos, false);
        case P::RandomNoise:
            ListExtensions::Shuffle(_randomNoisePos);
            return CellSteps(_randomNoisePos, false);
        case P::RandomNumbered:
            ListExtensions::Shuffle(_randomNumberedPos);
            return CellSteps(_randomNumberedPos, true);
    }
    return {};
}

// The sign tests come before the casts to size_t, and x is checked before its column is looked up.
// Testing the real grid as well as the size keeps a short column, or a size larger than the grid,
// from being indexed out of range.
bool LevelAnimator::IsOnBoard(Position p_cell) const {
    return p_cell.x >= 0 && p_cell.y >= 0 && p_cell.x < _gridSize.x && p_cell.y < _gridSize.y &&
           static_cast<size_t>(p_cell.x) < _squaresGrid.size() &&
           static_cast<size_t>(p_cell.y) < _squaresGrid[static_cast<size_t>(p_cell.x)].size();
}

std::vector<LevelAnimator::RevealStep> LevelAnimator::LineSteps(bool p_rows, bool p_descending) const {
    const int32_t lines = p_rows ? _gridSize.y : _gridSize.x;
    const int32_t length = p_rows ? _gridSize.x : _gridSize.y;
    std::vector<RevealStep> steps;
    for (int32_t i = 0; i < lines; ++i) {
        const int32_t line = p_descending ? lines - 1 - i : i;
        RevealStep step{.cells = {}, .anim = E_SquareAnim::FadeIn, .wait = LINE_STEP_TIME};
        for (int32_t along = 0; along < length; ++along) {
            const Position cell = p_rows ? Position{along, line} : Position{line, along};
            if (IsOnBoard(cell)) step.cells.push_back(cell);
        }
        // A line is pushed even when none of its cells is on the grid, so its wait still counts.
        // Nine lines wait 9 x 0.03 = 0.27 seconds in all.
        steps.push_back(std::move(step));
    }
    return steps;
}

std::vector<LevelAnimator::RevealStep> LevelAnimator::CellSteps(const std::vector<Position>& p_order,
                                                                bool p_skipEmpty) const {
    std::vector<RevealStep> steps;
    for (Position cell : p_order) {
        if (!IsOnBoard(cell)) continue;
        const SudokuSquareData* data =
            p_skipEmpty ? _squaresGrid[static_cast<size_t>(cell.x)][static_cast<size_t>(cell.y)]->SquareData()
                        : nullptr;
        // An empty square, or one without data, still gets a step, but with no wait, so only
        // numbered cells take up time: 30 numbers wait 30 x 0.003 = 0.09 seconds. The numbers are
        // read while the steps are built, so the board must be filled in by then.
        if (p_skipEmpty && !(data && data->HasNumber())) {
            steps.push_back({{cell}, E_SquareAnim::ForceInit, 0});
            continue;
        }
        steps.push_back({{cell}, E_SquareAnim::FadeIn, CELL_STEP_TIME});
    }
    return steps;
}

}  // namespace gridlark
