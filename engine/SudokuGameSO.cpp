/*
 * Holds the engine's shared state and the small queries and undo records that its moves build on.
 * SetGameDifficulty fixes the board size, and the position check, the square lookups and the
 * number counts all read that size, so it has to be set before they mean anything. Undo steps are
 * appended here as snapshots and consumed from the back by UndoBoardAction.
 */
#include "engine/SudokuGameSO.h"

#include <algorithm>
#include <cmath>

#include "engine/ComboCounterSO.h"
#include "engine/SudokuBoardShape.h"
#include "foundation/SettingsSO.h"
#include "platform/core/Log.h"

namespace gridlark {

using platform::Log;

// Copies every pointer without owning it; a field left at its default overwrites the earlier
// reference with null.
void SudokuGameSO::SetReferences(const References& p_references) {
    _experienceSystem = p_references.experienceSystem;
    _scoreSystem = p_references.scoreSystem;
    _miniPopupsTriggerSO = p_references.miniPopupsTrigger;
    _comboCounterSO = p_references.comboCounter;
    _sudokuSaveSystemSO = p_references.sudokuSaveSystem;
    _levelsDatabase = p_references.levelsDatabase;
    _abTest = p_references.abTest;
    _settings = p_references.settings;
    _progress = p_references.progress;
    _inventory = p_references.inventory;
    _savedData = p_references.savedData;
    _winStreakLevelDifficulty = p_references.winStreakLevelDifficulty;
}

// Clears the game's state but leaves the references and running routines alone; StopBoardRoutines
// is what ends those.
void SudokuGameSO::ResetData() {
    boardData = SudokuBoard{};
    _sudokuType = E_SudokuType::normal;
    SetGameDifficulty(E_SudokuDifficulty::none);
    _challengeDate = platform::DateTime::MinValue();
    _isBoardAlreadyCompleted = false;
    _mistakesMade = 0;
    _gameExperience = 0;
    _gameTime = 0;
    _playersCompletedPercentage.clear();
    _eventWeek.clear();
    _selectedSquarePos = kNoPosition;
    _numberInputMode = E_NumberInputMode::Number;
    _tempSquareDataList.clear();
    _isRowCompleted = _isColCompleted = _isBoxCompleted = _isNumberCompleted = false;
    _rowCompletedPos.clear();
    _colCompletedPos.clear();
    _boxCompletedPos.clear();
    _numberCompletedPos.clear();
    _radialRings.assign(1, {});
    _isLightningModeActive = false;
    _lightningNumber = 0;
    _undoQueueList.clear();
    _undoSaveSquares.clear();
    _isMagicNoteUsed = false;
    _isMagicNoteActive = false;
    _dailyStreakStatus = -1;
}

void SudokuGameSO::SetGameDifficulty(E_SudokuDifficulty p_difficulty) {
    _gameDifficulty = p_difficulty;
    const SudokuBoardShape shape = SudokuBoardShape::ForDifficulty(p_difficulty);
    _boardGridSize = {shape.width, shape.width};
    _boxGridSize = {shape.boxWidth, shape.boxHeight};
    // ResetData comes through here from OnEnable, when the counter may still be null.
    if (_comboCounterSO) _comboCounterSO->SetBoardShape(shape);
}

int32_t SudokuGameSO::GameExperience() const {
    // The cap comes before the cast because converting a float beyond the int32_t range is
    // undefined; 12.7 gives 12.
    return static_cast<int32_t>(std::floor(std::min(_gameExperience, kMaxWholeExperience)));
}

SudokuSquareData* SudokuGameSO::SquareByPos(int32_t p_x, int32_t p_y) {
    return IsPositionInsideBoard(p_x, p_y) ? boardData.At({p_x, p_y}) : nullptr;
}

const SudokuSquareData* SudokuGameSO::SquareByPos(int32_t p_x, int32_t p_y) const {
    return IsPositionInsideBoard(p_x, p_y) ? boardData.At({p_x, p_y}) : nullptr;
}

SudokuSquareData* SudokuGameSO::SelectedSquare() {
    // With no selection the position is (-1, -1), which fails the bounds check and yields null.
    return SquareByPos(_selectedSquarePos.x, _selectedSquarePos.y);
}

const SudokuSquareData* SudokuGameSO::SelectedSquare() const {
    return SquareByPos(_selectedSquarePos.x, _selectedSquarePos.y);
}

int32_t SudokuGameSO::NumberLeftAmount(int32_t p_number) {
    // On a 9x9 board with seven solved 4s, this gives 2 for the number 4.
    _numberUseCounter = MaxNumbersAmount() - boardData.SolvedCountOf(p_number);
    return _numberUseCounter;
}

int32_t SudokuGameSO::BoardEmptyCells() {
    int32_t left = 0;
    // Summing what each number lacks gives the unsolved squares: 30 solved of 81 leaves 51.
    for (int32_t n = 1; n <= _boardGridSize.x; ++n) left += NumberLeftAmount(n);
    return left;
}

int32_t SudokuGameSO::BoardNumbersLeft() {
    int32_t complete = 0;
    // Each comparison adds 1 for a complete number, so two complete of nine return 7.
    for (int32_t n = 1; n <= _boardGridSize.x; ++n) complete += NumberLeftAmount(n) == 0;
    return _boardGridSize.x - complete;
}

bool SudokuGameSO::IsBoardSolved() const { return boardData.IsSolved(); }

const std::vector<SudokuGameSO::SquareRef>& SudokuGameSO::CurrentSolutionSquaresList() {
    // Each call refills the same list, so a held reference changes with it; editing a copy does
    // not touch the board.
    _tempSquareDataList.clear();
    for (const SudokuSquareData& square : boardData.Squares())
        _tempSquareDataList.push_back(std::make_shared<SudokuSquareData>(square));
    return _tempSquareDataList;
}

bool SudokuGameSO::IsPositionInsideBoard(int32_t p_x, int32_t p_y) const {
    return p_x >= 0 && p_y >= 0 && p_x < _boardGridSize.x && p_y < _boardGridSize.y;
}

// Both boards have boxes three wide: the column table 0..8 holds for the 6x6 board too.
int32_t SudokuGameSO::GetBoxInitialPosX(int32_t p_x) const {
    if (p_x >= 0 && p_x <= 8) return BoardShape().BoxOrigin({p_x, 0}).x;
    return 0;
}

int32_t SudokuGameSO::GetBoxInitialPosY(int32_t p_y) const {
    const SudokuBoardShape shape = BoardShape();
    if (p_y >= 0 && p_y < shape.width) return shape.BoxOrigin({0, p_y}).y;
    return 0;
}

void SudokuGameSO::AddUndoAction(const std::vector<Position>& p_positions) {
    // Take the snapshot before the squares change, since undo restores exactly what it holds. The
    // settings must already be set.
    _undoQueueList.push_back(
        std::make_shared<UndoActions>(boardData.Snapshot(p_positions, _settings->AutoRemoveNotes())));
}

void SudokuGameSO::RemoveLastUndoAction() {
    // Drops the step without restoring its squares or experience.
    if (!_undoQueueList.empty()) _undoQueueList.pop_back();
}

void SudokuGameSO::AddEarnedExperienceToLastUndoAction(float p_amount) {
    if (_routineUndoStep) {  // a bomb or automatic completion gives back all it earned
        _routineUndoStep->experience += p_amount;
        return;
    }
    // Outside a routine the amount replaces the step's earlier value instead of adding to it.
    if (!_undoQueueList.empty()) _undoQueueList.back()->experience = p_amount;
}

}  // namespace gridlark
