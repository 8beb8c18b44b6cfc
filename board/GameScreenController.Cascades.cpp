// The game screen's answers to completed groups and boosters: timed cascades of cell animations over the
// board. Every event starts a routine of its own that runs to its last cell, whatever starts beside it;
// each step reads the grid afresh, so a cascade outliving its board touches no stale view.
#include "board/GameScreenController.h"

#include "board/SudokuNumbersManager.h"
#include "board/SudokuSquareController.h"
#include "engine/SudokuGameSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/DataManager.h"
#include "foundation/ScreensManager.h"
#include "foundation/SettingsSO.h"

namespace gridlark {
namespace {

using platform::Wait;

// The wait follows the last ring too: the waves start at 0, 0.1 and 0.2 seconds, and C_BombRings
// reaches its highlight step after about 0.3.
constexpr double kBombRingStep = 0.1;
constexpr int32_t kBombRings = 3;
constexpr double kMagicNotesRowStep = 0.075;

}  // namespace

// Called at wake, before a board exists, so the handlers reached from here must cope with an empty
// grid; they do so through SquareAt, which then gives null, or by an early return.
void GameScreenController::SubscribeBoardEffects() {
    using G = SudokuGameSO;
    G::OnShowMagicNotes.Subscribe(*this, [this](bool p_show) { ShowMagicNotesHandle(p_show); });
    G::OnBombUsed.Subscribe(*this, [this](Position p) { BombUsedHandle(p); });
    G::OnAnimateBombMainSquareHandle.Subscribe(*this, [this](Position p) { AnimateBombMainSquareHandle(p); });
    G::OnAutoCompleteSquare.Subscribe(*this, [this](Position p) { AutoCompleteUsedHandle(p); });
    G::OnRowCompleted.Subscribe(*this, [this](Position p) { RowCompletedHandle(p); });
    G::OnColumnCompleted.Subscribe(*this, [this](Position p) { ColumnCompletedHandle(p); });
    G::OnBoxCompleted.Subscribe(*this, [this](Position p) { BoxCompletedHandle(p); });
    G::OnNumberCompleted.Subscribe(*this, [this](const std::vector<Position>& p_cells, Position p_selected) {
        NumberCompletedHandle(p_cells, p_selected);
    });
    G::OnRadialCompletedNumber.Subscribe(*this,
                                         [this](const std::vector<Position>& p_cells, Position p_selected) {
                                             RadialCompletedNumberHandle(p_cells, p_selected);
                                         });
    G::OnRadialComplete.Subscribe(
        *this, [this](const std::vector<std::vector<Position>>& p_rings) { RadialCompletedHandle(p_rings); });
}

// Two cascades leave the given cell at once, and both begin with that cell. From x = 3 in a row of
// nine, one covers 3, 2, 1, 0 and the other 3 to 8, so the second ends two steps later.
void GameScreenController::RowCompletedHandle(Position p_RowPos) {
    StartCascade(LineCells(p_RowPos, {-1, 0}));
    StartCascade(LineCells(p_RowPos, {1, 0}));
}

void GameScreenController::ColumnCompletedHandle(Position p_ColumnPos) {
    StartCascade(LineCells(p_ColumnPos, {0, -1}));
    StartCascade(LineCells(p_ColumnPos, {0, 1}));
}

void GameScreenController::BoxCompletedHandle(Position p_BoxPos) { StartCascade(BoxCells(p_BoxPos)); }

// Where the test variant asks for a status reset, it is done in full before the cascade starts.
// The cascade itself does not depend on the variant.
void GameScreenController::NumberCompletedHandle(const std::vector<Position>& p_NumberPositions,
                                                 Position p_SelectedNumberPos) {
    RadialCompletedNumberHandle(p_NumberPositions, p_SelectedNumberPos);
    StartCascade(p_NumberPositions);
}

void GameScreenController::RadialCompletedNumberHandle(const std::vector<Position>& p_NumberPositions,
                                                       Position p_SelectedNumberPos) {
    const AB_LineBoxFillAnims variant = DataManager::ABTest()->LineBoxFillAnims();
    if (variant != AB_LineBoxFillAnims::B_Cell_Fade && variant != AB_LineBoxFillAnims::E_Radial_Fade) return;
    const bool all = DataManager::Settings()->HighlightIdenticalNumbers();
    // Both branches give a temporary vector, a copy of the list or a list of one, which the
    // range-for keeps alive until the loop ends.
    for (Position p : all ? p_NumberPositions : std::vector<Position>{p_SelectedNumberPos})
        if (SudokuSquareController* cell = SquareAt(p)) cell->ChangeSquareStatus(E_SquareStatus::Reset);
}

void GameScreenController::RadialCompletedHandle(
    const std::vector<std::vector<Position>>& p_RadialPositions) {
    platform::Scheduler::Current().Start(this, C_RingCascade(p_RadialPositions));
}

// The redraw comes first, so the bomb animation starts on a square whose values are already up to
// date.
void GameScreenController::BombUsedHandle(Position p_bombSelectedSquare) {
    RedrawForFilledSquare(p_bombSelectedSquare);
    if (SudokuSquareController* cell = SquareAt(p_bombSelectedSquare))
        cell->AnimateSquare(E_SquareAnim::BombSquare);
    platform::Scheduler::Current().Start(this, C_BombRings(p_bombSelectedSquare));
}

void GameScreenController::AnimateBombMainSquareHandle(Position p_bombSelectedSquare) {
    for (int32_t radius : {1, 2})
        for (Position p : SquareRing(p_bombSelectedSquare, radius))
            if (SudokuSquareController* cell = SquareAt(p)) cell->AnimateSquare(E_SquareAnim::BombWave);
}

void GameScreenController::AutoCompleteUsedHandle(Position p_CompletedSquare) {
    RedrawForFilledSquare(p_CompletedSquare);
    if (SudokuSquareController* cell = SquareAt(p_CompletedSquare))
        cell->AnimateSquare(E_SquareAnim::AutoComplete);
}

void GameScreenController::ShowMagicNotesHandle(bool p_Status) {
    if (!ScreensManager::Instance || !ScreensManager::Instance->IsScreenAtQueue(E_ScreenName::Game)) return;
    platform::Scheduler::Current().Start(this, C_MagicNotes(p_Status));
}

void GameScreenController::RedrawForFilledSquare(Position p_square) {
    if (_squaresGrid.empty()) return;  // no board was opened yet
    const bool simple = _sudokuDifficulty == E_SudokuDifficulty::simple;
    (simple ? _simpleNumbersManager : _commonNumbersManager)->UpdateNumberButtons();
    ForEachSquare([](SudokuSquareController* c) { c->UpdateSquareValues(); });
    // Done after the loop, so the general refresh does not run over this square's own setup; a
    // position off the grid is skipped.
    if (SudokuSquareController* cell = SquareAt(p_square)) cell->InitBombSquareData(p_square);
}

void GameScreenController::StartCascade(std::vector<Position> p_cells) {
    platform::Scheduler::Current().Start(this, C_Cascade(std::move(p_cells)));
}

// Animates one cell per step. A position with no square still uses up its wait, so the rest keep
// their timing; an empty list ends at once.
platform::Routine GameScreenController::C_Cascade(std::vector<Position> p_cells) {
    for (Position p : p_cells) {
        if (SudokuSquareController* cell = SquareAt(p)) cell->AnimateSquare(E_SquareAnim::Completed);
        co_await Wait::Seconds(SQUARE_ANIM_THRESHOLD);
    }
}

platform::Routine GameScreenController::C_RingCascade(std::vector<std::vector<Position>> p_rings) {
    for (const std::vector<Position>& ring : p_rings) {
        for (Position p : ring)
            if (SudokuSquareController* cell = SquareAt(p)) cell->AnimateSquare(E_SquareAnim::Completed);
        co_await Wait::Seconds(SQUARE_ANIM_THRESHOLD);
    }
    // The selection is read after the last wait, so the highlight repainted is that of the square
    // selected now, not when the rings began.
    const SudokuGameSO* game = DataManager::GameData();
    if (game->IsAnySquareSelected()) SelectedSquareHandle(game->SelectedSquarePos());
}

platform::Routine GameScreenController::C_BombRings(Position p_bomb) {
    for (int32_t radius = 1; radius <= kBombRings; ++radius) {
        for (Position p : SquareRing(p_bomb, radius))
            if (SudokuSquareController* cell = SquareAt(p)) cell->AnimateSquare(E_SquareAnim::BombWave);
        co_await Wait::Seconds(kBombRingStep);
    }
    // Looked up after the waits, since the selection or the board may have changed meanwhile. The
    // bombed square is marked when its number equals the selected one, say both 7; with no
    // selection it is left alone.
    SudokuGameSO* game = DataManager::GameData();
    const SudokuSquareData* selected = game->IsAnySquareSelected() ? game->SelectedSquare() : nullptr;
    const SudokuSquareData* bomb = game->SquareByPos(p_bomb.x, p_bomb.y);
    SudokuSquareController* cell = SquareAt(p_bomb);
    if (selected && bomb && cell && bomb->inputNumber == selected->inputNumber)
        cell->ChangeSquareStatus(E_SquareStatus::NumberDuplicates, true);
}

// Sweeps from the highest row index down, a whole row per step: 8 to 0 on the common board, 5 to 0
// on the simple one.
platform::Routine GameScreenController::C_MagicNotes(bool p_show) {
    for (int32_t y = _boardGridSize.y - 1; y >= 0; --y) {
        for (int32_t x = 0; x < _boardGridSize.x; ++x)
            if (SudokuSquareController* cell = SquareAt({x, y})) cell->ShowMagicNote(p_show);
        co_await Wait::Seconds(kMagicNotesRowStep);
    }
}

// Walks from p_from, itself included, until SquareAt finds no square: step {0, 1} from {4, 6} on
// the common board gives {4, 6}, {4, 7}, {4, 8}. A start off the grid gives an empty list; p_step
// must not be {0, 0}, or the walk would not end.
std::vector<GameScreenController::Position> GameScreenController::LineCells(Position p_from,
                                                                            Position p_step) const {
    std::vector<Position> cells;
    for (Position p = p_from; SquareAt(p); p = {p.x + p_step.x, p.y + p_step.y}) cells.push_back(p);
    return cells;
}

// Lists the box row by row from its highest y: for {4, 7} on the common board the box starts at
// {3, 6}, so the list runs from {3, 8} to {5, 6}. It is not const because it leaves the box's
// start in two members, which the selection and note handlers also overwrite.
std::vector<GameScreenController::Position> GameScreenController::BoxCells(Position p_cell) {
    _initialBoxXPos = GetBoxInitialPosX(p_cell.x);
    _initialBoxYPos = GetBoxInitialPosY(p_cell.y);
    std::vector<Position> cells;
    for (int32_t y = _initialBoxYPos + _boxGridSize.y - 1; y >= _initialBoxYPos; --y)
        for (int32_t x = _initialBoxXPos; x < _initialBoxXPos + _boxGridSize.x; ++x) cells.push_back({x, y});
    return cells;
}

}  // namespace gridlark
