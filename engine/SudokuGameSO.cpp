#include "engine/SudokuGameSO.h"

#include <cmath>

#include "engine/ComboCounterSO.h"
#include "engine/SudokuBoardShape.h"
#include "foundation/DataManager.h"
#include "foundation/SettingsSO.h"
#include "platform/core/Log.h"

namespace gridlark {

using platform::Log;

void SudokuGameSO::SetReferences(const References& p_references) {
    _experienceSystem = p_references.experienceSystem;
    _scoreSystem = p_references.scoreSystem;
    _miniPopupsTriggerSO = p_references.miniPopupsTrigger;
    _dailyStreakCounterSO = p_references.dailyStreakCounter;
    _comboCounterSO = p_references.comboCounter;
    _sudokuSaveSystemSO = p_references.sudokuSaveSystem;
    _levelsDatabase = p_references.levelsDatabase;
    _abTest = p_references.abTest;
}

void SudokuGameSO::ResetData() {
    boardData = Grid{};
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
    _radialVisited.clear();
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
    if (_comboCounterSO) _comboCounterSO->SetBoardShape(shape);
}

int32_t SudokuGameSO::GameExperience() const { return static_cast<int32_t>(std::floor(_gameExperience)); }

SudokuSquareData* SudokuGameSO::SquareByPos(int32_t p_x, int32_t p_y) const {
    if (!IsPositionInsideBoard(p_x, p_y)) return nullptr;
    return boardData[p_x][p_y].get();
}

SudokuSquareData* SudokuGameSO::SelectedSquare() const {
    return SquareByPos(_selectedSquarePos.x, _selectedSquarePos.y);
}

int32_t SudokuGameSO::NumberLeftAmount(int32_t p_number) {
    int32_t solved = 0;
    for (int32_t y = 0; y < _boardGridSize.y; ++y) {
        for (int32_t x = 0; x < _boardGridSize.x; ++x) {
            const SudokuSquareData* square = boardData[x][y].get();
            if (square && square->inputNumber == p_number && square->IsInputCorrect()) ++solved;
        }
    }
    _numberUseCounter = MaxNumbersAmount() - solved;
    return _numberUseCounter;
}

int32_t SudokuGameSO::BoardEmptyCells() {
    int32_t left = 0;
    for (int32_t n = 1; n <= _boardGridSize.x; ++n) left += NumberLeftAmount(n);
    return left;
}

int32_t SudokuGameSO::BoardNumbersLeft() {
    int32_t complete = 0;
    for (int32_t n = 1; n <= _boardGridSize.x; ++n) complete += NumberLeftAmount(n) == 0;
    return _boardGridSize.x - complete;
}

bool SudokuGameSO::IsBoardSolved() const {
    for (int32_t y = 0; y < _boardGridSize.y; ++y) {
        for (int32_t x = 0; x < _boardGridSize.x; ++x) {
            const SudokuSquareData* square = boardData[x][y].get();
            if (!square || !square->HasNumber() || !square->IsInputCorrect()) return false;
        }
    }
    return true;
}

const std::vector<SudokuGameSO::SquareRef>& SudokuGameSO::CurrentSolutionSquaresList() {
    _tempSquareDataList.clear();
    for (int32_t y = 0; y < _boardGridSize.y; ++y) {
        for (int32_t x = 0; x < _boardGridSize.x; ++x) _tempSquareDataList.push_back(boardData[x][y]);
    }
    return _tempSquareDataList;
}

bool SudokuGameSO::IsPositionInsideBoard(int32_t p_x, int32_t p_y) const {
    return p_x >= 0 && p_y >= 0 && p_x < _boardGridSize.x && p_y < _boardGridSize.y;
}

int32_t SudokuGameSO::GetBoxInitialPosX(int32_t p_x) const {
    if (p_x >= 0 && p_x <= 8) return p_x / 3 * 3;
    return 0;
}

int32_t SudokuGameSO::GetBoxInitialPosY(int32_t p_y) const {
    const int32_t boxHeight = _gameDifficulty == E_SudokuDifficulty::simple ? 2 : 3;
    if (p_y >= 0 && p_y < boxHeight * 3) return p_y / boxHeight * boxHeight;
    return 0;
}

void SudokuGameSO::AddUndoAction(const std::vector<Position>& p_positions) {
    auto step = std::make_shared<UndoActions>();
    const bool withNeighbours = DataManager::Settings()->AutoRemoveNotes();
    auto snapshot = [&](Position p_position) {
        if (const SudokuSquareData* square = SquareByPos(p_position.x, p_position.y))
            step->squaresStateList.emplace_back(p_position, *square);
    };
    auto snapshotUserSquares = [&](const std::vector<Position>& p_group) {
        for (Position position : p_group) {
            const SudokuSquareData* square = SquareByPos(position.x, position.y);
            if (square && square->IsUserFillType()) snapshot(position);
        }
    };
    for (Position position : p_positions) {
        snapshot(position);
        if (!withNeighbours) continue;
        snapshotUserSquares(RowPositions(position.y));
        snapshotUserSquares(ColumnPositions(position.x));
        snapshotUserSquares(BoxPositions(position.x, position.y));
    }
    _undoQueueList.push_back(std::move(step));
}

void SudokuGameSO::RemoveLastUndoAction() {
    if (!_undoQueueList.empty()) _undoQueueList.pop_back();
}

void SudokuGameSO::AddEarnedExperienceToLastUndoAction(float p_amount) {
    if (_routineUndoStep) {  // a bomb or automatic completion gives back all it earned
        _routineUndoStep->experience += p_amount;
        return;
    }
    if (!_undoQueueList.empty()) _undoQueueList.back()->experience = p_amount;
}

std::vector<SudokuGameSO::Position> SudokuGameSO::RowPositions(int32_t p_y) const {
    std::vector<Position> positions;
    for (int32_t x = 0; x < _boardGridSize.x; ++x) positions.push_back({x, p_y});
    return positions;
}

std::vector<SudokuGameSO::Position> SudokuGameSO::ColumnPositions(int32_t p_x) const {
    std::vector<Position> positions;
    for (int32_t y = 0; y < _boardGridSize.y; ++y) positions.push_back({p_x, y});
    return positions;
}

std::vector<SudokuGameSO::Position> SudokuGameSO::BoxPositions(int32_t p_x, int32_t p_y) {
    _initialBoxXPos = GetBoxInitialPosX(p_x);
    _initialBoxYPos = GetBoxInitialPosY(p_y);
    std::vector<Position> positions;
    for (int32_t y = _initialBoxYPos; y < _initialBoxYPos + _boxGridSize.y; ++y) {
        for (int32_t x = _initialBoxXPos; x < _initialBoxXPos + _boxGridSize.x; ++x)
            positions.push_back({x, y});
    }
    return positions;
}

bool SudokuGameSO::IsGroupSolved(const std::vector<Position>& p_positions) const {
    for (Position position : p_positions) {
        const SudokuSquareData* square = SquareByPos(position.x, position.y);
        if (!square || !square->IsInputCorrect()) return false;
    }
    return true;
}

}  // namespace gridlark
