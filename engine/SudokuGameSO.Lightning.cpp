// Lightning input mode: a picked number goes into every tapped square; the engine keeps the mode and the
// number, selects a square that holds it and moves the number on once it is complete.
#include "engine/SudokuGameSO.h"

#include "platform/core/Log.h"

namespace gridlark {

using platform::Log;

// The number is taken from the selected square both when switching on and off; with no selection
// the old one stays. Switching on then goes on to select a square.
void SudokuGameSO::SwitchLightningMode() {
    _isLightningModeActive = !_isLightningModeActive;
    if (const SudokuSquareData* selected = SelectedSquare()) _lightningNumber = selected->inputNumber;
    OnLightningModeSwitch(_isLightningModeActive);
    if (!_isLightningModeActive) return;
    // A number with no places left cannot be entered any more, so the mode starts with none
    // picked.
    if (NumberLeftAmount(_lightningNumber) == 0) _lightningNumber = 0;
    SelectLightningNumberBehaviour(_selectedSquarePos);
}

// Ends with the mode off whatever it was before, and raises the event even if it was off already.
void SudokuGameSO::TurnOffLightningMode() {
    _isLightningModeActive = false;
    if (const SudokuSquareData* selected = SelectedSquare()) _lightningNumber = selected->inputNumber;
    OnLightningModeSwitch(false);
}

// A finished number is accepted but turned into 0, and the selection step still runs with it.
void SudokuGameSO::SelectLightningNumber(int32_t p_number, Position p_position) {
    if (p_number < 1 || p_number > MaxNumbersAmount()) {
        Log::Warningf("[SudokuGame] Lightning number {} does not fit the board: nothing is picked", p_number);
        return;
    }
    _lightningNumber = NumberLeftAmount(p_number) > 0 ? p_number : 0;
    SelectLightningNumberBehaviour(p_position);
}

// A negative x means no square was given, so one holding the number is searched for. A given
// square must be on the board; otherwise nothing changes and no event is raised.
void SudokuGameSO::SelectLightningNumberBehaviour(Position p_position) {
    if (p_position.x >= 0 && !SquareByPos(p_position.x, p_position.y)) {
        Log::Warningf("[SudokuGame] Square ({}, {}) is outside the board: no lightning square is selected",
                      p_position.x, p_position.y);
        return;
    }
    OnLightningModeNumberSelect(_lightningNumber);
    if (p_position.x >= 0) {
        _selectedSquarePos = p_position;
        OnSelectedSquare(p_position);
        // SelectedSquare() cannot be null here, as the position was checked at the top and has
        // just been stored.
        OnSelectedSquareInput(SelectedSquare()->correctNumber);
        return;
    }
    // From the last row up, each row from its first column.
    for (int32_t y = _boardGridSize.y - 1; y >= 0; --y) {
        for (int32_t x = 0; x < _boardGridSize.x; ++x) {
            const SudokuSquareData* square = SquareByPos(x, y);
            if (!square || square->inputNumber != _lightningNumber) continue;
            _cachedVector2 = {x, y};
            _selectedSquarePos = _cachedVector2;
            OnSelectedSquare(_cachedVector2);
            OnSelectedSquareInput(square->correctNumber);
            return;
        }
    }
    _selectedSquarePos = p_position;  // nothing holds the number: no square is selected
    OnSelectedSquare(p_position);
}

// Picks the next higher unfinished number, or else the lowest one. With 2 and 5 unfinished,
// finishing 4 leads to 5 and finishing 8 wraps round to 2. When none is left the result is 0.
void SudokuGameSO::ChooseNextLightningNumber(int32_t p_number) {
    if (!HasCompletedLightningNumber(p_number)) return;
    _lightningNumber = 0;
    int32_t firstUnfinished = 0;
    for (int32_t m = 1; m <= _boardGridSize.x; ++m) {
        if (NumberLeftAmount(m) <= 0) continue;
        if (m > p_number) {
            _lightningNumber = m;
            return;
        }
        if (firstUnfinished == 0) firstUnfinished = m;
    }
    _lightningNumber = firstUnfinished;
}

// Runs after ChooseNextLightningNumber has moved the number on. The x of -1 asks for a search
// instead of naming a square.
void SudokuGameSO::SelectNextLightningSquare(int32_t p_number) {
    if (!HasCompletedLightningNumber(p_number)) return;
    if (NumberLeftAmount(_lightningNumber) == 0) _lightningNumber = 0;
    SelectLightningNumberBehaviour({-1, 0});
}

}  // namespace gridlark
