// Stand-ins for the boosters, undo, lightning mode and the game timer, so the board can be played
// until their own files arrive: the same names, the plainest rules.
#include <algorithm>

#include "engine/SudokuGameSO.h"
#include "engine/UserInventorySO.h"
#include "foundation/DataManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace gridlark {

// Adds one to _gameTime per tick and reports the new value. The callback uses this object, so the
// timer must not outlive it.
void SudokuGameSO::StartGameTimer() {
    _isGamePaused = false;
    _gameTimeHandler.Start(this, platform::Scheduler::Repeating(1, 1, [this] {
                               ++_gameTime;
                               OnGameTimeUpdate(_gameTime);
                           }));
}

// The flag is set before the event, so listeners that ask already find the game paused.
void SudokuGameSO::PauseGameTimer() {
    _gameTimeHandler.Pause();
    _isGamePaused = true;
    OnGamePause(true);
}

void SudokuGameSO::ResumeGameTimer() {
    StartGameTimer();  // a fresh beat: the seconds spent paused are not counted
    OnGamePause(false);
}

// The square and the means to pay are both checked before anything is consumed, so a refused hint
// costs nothing.
void SudokuGameSO::SetHintNumber() {
    SudokuSquareData* square = SelectedSquare();
    if (!square || !square->CanBeModified()) return;
    UserInventorySO* inventory = DataManager::UserInventory();
    if (inventory->Hints() == 0 && !inventory->HasCoinsToBuyHints()) return;
    inventory->ConsumeHint();  // a hint owned, or its price in coins
    const Position position = _selectedSquarePos;
    square->inputNumber = square->correctNumber;
    // The number, its type and the cleared notes change together, in the same way as for the bomb
    // and automatic completion below.
    square->numberType = E_SquareNumberType::Prefilled;
    square->noteNumbersList.clear();
    // Clears the number from the notes of the neighbouring groups, if the player's setting allows
    // it.
    RemoveNotes(position.x, position.y, square->correctNumber);
    OnUsedHint(position);
    OnNumberUpdated();
    OnSelectedSquare(position);
    // The number was written straight into the square, so there is no move result to pass on and
    // the board is asked instead. This has to follow the write.
    CheckRowColBoxCompletition(position.x, position.y, square->correctNumber);
    CheckGameStatus();
}

// Pays with an owned bomb or with coins, then leaves the filling to UseMegaBomb. Without either it
// returns before any square changes.
void SudokuGameSO::UseBomb() {
    UserInventorySO* inventory = DataManager::UserInventory();
    if (inventory->Bombs() == 0 && !inventory->HasCoinsToBuyBombs()) return;
    inventory->ConsumeBomb();
    UseMegaBomb();
}

// Collects the squares that can be modified and draws from that list at random. With fewer open
// squares than BOMB_USED_SQUARES it fills them all and stops.
void SudokuGameSO::UseMegaBomb() {
    std::vector<Position> open;
    for (int32_t y = 0; y < _boardGridSize.y; ++y)
        for (int32_t x = 0; x < _boardGridSize.x; ++x)
            if (SquareByPos(x, y)->CanBeModified()) open.push_back({x, y});
    for (int32_t i = 0; i < BOMB_USED_SQUARES && !open.empty(); ++i) {
        // The upper bound is not included: 5 open squares give an index from 0 to 4. The loop
        // condition keeps the list from being empty here.
        const size_t pick = static_cast<size_t>(platform::Random::Range(0, static_cast<int>(open.size())));
        // Copied before the erase, which shifts the later entries down. Removing the entry makes
        // sure no square is drawn twice.
        const Position p = open[pick];
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(pick));
        SudokuSquareData* square = SquareByPos(p.x, p.y);
        square->inputNumber = square->correctNumber;
        square->numberType = E_SquareNumberType::Prefilled;
        square->noteNumbersList.clear();
        OnBombUsed(p);
    }
    // One refresh serves the whole batch, while OnBombUsed is raised for each square.
    OnNumberUpdated();
    OnSelectedSquare(_selectedSquarePos);
    CheckGameStatus();
}

// Adds the correct number as a magic note to the squares that have no number yet.
void SudokuGameSO::SetMagicNotes() {
    UserInventorySO* inventory = DataManager::UserInventory();
    inventory->ConsumeMagicNotes();  // owned, bought with coins, or (after an ad) nothing to charge
    for (int32_t y = 0; y < _boardGridSize.y; ++y) {
        for (int32_t x = 0; x < _boardGridSize.x; ++x) {
            SudokuSquareData* square = SquareByPos(x, y);
            // Squares that already hold the right note are skipped, so a second use adds no
            // duplicates.
            if (square->HasNumber() || square->ExistNote(square->correctNumber)) continue;
            NoteData note;
            note.AddMagicNote(square->correctNumber);
            square->noteNumbersList.push_back(note);
        }
    }
    _isMagicNoteUsed = true;
    _isMagicNoteActive = true;
    OnShowMagicNotes(true);
    OnNumberUpdated();
}

// Flips the display; the magic notes stay in the squares.
void SudokuGameSO::SwitchMagicNotes() {
    _isMagicNoteActive = !_isMagicNoteActive;
    OnShowMagicNotes(_isMagicNoteActive);
}

// Takes back the latest step: the squares get their saved state and the experience goes back. With
// an empty queue nothing happens and no event is raised.
void SudokuGameSO::UndoBoardAction() {
    if (_undoQueueList.empty()) return;
    // Taken before pop_back, so the step stays usable after the queue has let go of it.
    const UndoRef step = _undoQueueList.back();
    _undoQueueList.pop_back();
    for (const SquareState& state : step->squaresStateList) {
        if (SudokuSquareData* square = SquareByPos(state.squarePosition.x, state.squarePosition.y))
            *square = state.squareData;
    }
    // A step that earned 4 turns 10 into 6. An erase recorded -4, so undoing it adds 4 instead.
    // The result does not go below zero.
    if (step->experience != 0) _gameExperience = std::max(0.0f, _gameExperience - step->experience);
    OnExperienceUpdated(GameExperience());
    if (!step->squaresStateList.empty()) {
        const Position p = step->squaresStateList.front().squarePosition;
        // For a step with several squares, such as a bomb's, the selection goes to the first one
        // in the list.
        _selectedSquarePos = p;
    }
    OnNumberUpdated();
    OnSelectedSquare(_selectedSquarePos);
}

// A number with no places left becomes 0. A negative x clears the selection; any other position
// leaves it as it is.
void SudokuGameSO::SelectLightningNumber(int32_t p_number, Position p_position) {
    _lightningNumber = NumberLeftAmount(p_number) == 0 ? 0 : p_number;
    OnLightningModeNumberSelect(_lightningNumber);
    if (p_position.x < 0) {
        _selectedSquarePos = kNoPosition;
        OnSelectedSquare(_selectedSquarePos);
    }
}

void SudokuGameSO::SwitchLightningMode() {
    _isLightningModeActive = !_isLightningModeActive;
    // Leaving the mode forgets the number before the event goes out; entering it keeps whatever is
    // set.
    if (!_isLightningModeActive) _lightningNumber = 0;
    OnLightningModeSwitch(_isLightningModeActive);
}

// Fills the modifiable squares at once, row by row from y 0. Each raises its own event, and the
// refresh and the status check follow once, when the board is full.
void SudokuGameSO::UseAutoComplete() {
    for (int32_t y = 0; y < _boardGridSize.y; ++y) {
        for (int32_t x = 0; x < _boardGridSize.x; ++x) {
            SudokuSquareData* square = SquareByPos(x, y);
            if (!square->CanBeModified()) continue;
            square->inputNumber = square->correctNumber;
            square->numberType = E_SquareNumberType::Prefilled;
            square->noteNumbersList.clear();
            OnAutoCompleteSquare({x, y});
        }
    }
    OnNumberUpdated();
    CheckGameStatus();
}

}  // namespace gridlark
