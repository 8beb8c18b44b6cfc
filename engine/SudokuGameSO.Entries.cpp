// The player's move: selecting, entering numbers and notes, judging them, erasing, switching the mode.
#include "engine/SudokuGameSO.h"

#include "engine/BoardMiniPopupsTriggerSO.h"
#include "engine/ExperienceSystemSO.h"
#include "engine/ScoreSystemSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/SettingsSO.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"

namespace gridlark {

using platform::Log;

// An off-board position leaves the earlier selection in place. The member is set before the
// events, so listeners that read it find the new square.
void SudokuGameSO::SetSelectedSquare(int32_t p_x, int32_t p_y) {
    const SudokuSquareData* square = SquareByPos(p_x, p_y);
    if (!square) {
        Log::Warningf("[SudokuGame] Square ({}, {}) is outside the board: nothing is selected", p_x, p_y);
        return;
    }
    _selectedSquarePos = {p_x, p_y};
    OnSelectedSquare(_selectedSquarePos);
    OnSelectedSquareInput(square->correctNumber);
}

// Enters the number as a note or as a value, depending on the input mode, into the selected
// square. Accepted numbers run from 1 to MaxNumbersAmount(); anything else is refused before an
// undo step is made.
void SudokuGameSO::SetNumberToSquare(int32_t p_number) {
    if (!SelectedSquare() || p_number < 1 || p_number > MaxNumbersAmount()) {
        Log::Warningf("[SudokuGame] Number {} at ({}, {}) does not fit the board: nothing is entered",
                      p_number, _selectedSquarePos.x, _selectedSquarePos.y);
        return;
    }
    const Position position = _selectedSquarePos;
    _undoSaveSquares.assign(1, position);
    // Recorded ahead of the move in both modes, because the experience earned below is added to
    // this step.
    AddUndoAction(_undoSaveSquares);

    SudokuMoveResult move;
    if (_numberInputMode == E_NumberInputMode::Note) {
        move = boardData.ToggleNote(position, p_number);
        const AB_CannotMakeWrongNotes variant = _abTest->CannotMakeWrongNotes();
        // Just an added note is checked for clashes; a toggle that takes a note away has nothing
        // to judge.
        if (variant != AB_CannotMakeWrongNotes::A_Control && move.outcome == E_MoveOutcome::NoteAdded) {
            bool wrong = false;
            CheckIfNoteIsWrong(p_number, position.x, position.y, wrong);
            // In this variant CheckIfNoteIsWrong has already taken the note out again, so the step
            // would undo nothing and is dropped.
            if (wrong && variant == AB_CannotMakeWrongNotes::C_NotAllowPlaceNote) RemoveLastUndoAction();
        }
    } else {
        move = boardData.EnterNumber(position, p_number, _settings->AutoRemoveNotes());
        if (move.outcome == E_MoveOutcome::Correct) {
            AddExperience(position.x, position.y,
                          _experienceSystem->GetCorrectCellExperience(_gameDifficulty), true);
            _scoreSystem->SetCorrectNumberScore(position.x, position.y, _gameDifficulty, _gameTime);
            OnCorrectNumberSet(position, p_number);
            // Raised when the correct entry used up the last open place of its number, together
            // with whether automatic completion is on offer.
            if (_abTest->InterstitialsMidgame() != AB_InterstitialsMidgame::A_Control &&
                NumberLeftAmount(p_number) == 0)
                OnSetLastAvailableNumber(p_number, CanShowAutoComplete());
        } else if (move.outcome == E_MoveOutcome::Mistake) {
            if (_settings->Vibrations()) platform::Device::Vibrate();
            ++_mistakesMade;
            OnMistakeMade(_mistakesMade);
            // The third mistake made with the limit off sets the flag for good, as far as this
            // move goes, so CheckGameStatus will not end the game if the limit is switched on
            // afterwards.
            if (_mistakesMade > 2 && !_settings->AllowMistakeLimit() && !_areMistakesBlocked)
                _areMistakesBlocked = true;
        }
    }

    OnNumberUpdated();
    OnSelectedSquare(_selectedSquarePos);
    // The lightning number moves on here, ahead of the announcements; the selection follows at the
    // very end, so the events in between still refer to the square just played.
    ChooseNextLightningNumber(p_number);
    if (CanShowAutoComplete()) OnShowAutoComplete(true);
    AnnounceCompletion(position, p_number, move.completion);
    _miniPopupsTriggerSO->TriggerPopupsQueue(position.x, position.y);
    CheckGameStatus();
    // Placed after the status check because it may change the selected square, which
    // SaveCurrentGame stores when the game is lost.
    SelectNextLightningSquare(p_number);
}

// Switches between the two modes; the new one decides what the next entry and the next erase do.
void SudokuGameSO::ChangeInputMode() {
    _numberInputMode =
        _numberInputMode == E_NumberInputMode::Number ? E_NumberInputMode::Note : E_NumberInputMode::Number;
    OnInputModeChange(_numberInputMode);
}

// In note mode, outside the control variant, just the notes go; otherwise the square is erased as
// a whole.
void SudokuGameSO::EraseSelectedSquareData() {
    if (!SelectedSquare()) {
        Log::Warning("[SudokuGame] No square is selected: nothing is erased");
        return;
    }
    const Position position = _selectedSquarePos;
    const bool notesOnly = _numberInputMode == E_NumberInputMode::Note &&
                           _abTest->NotesCanBeErased() != AB_NotesCanBeErased::A_Control;
    // The step is recorded before the move and dropped when the move finds nothing to erase.
    _undoSaveSquares.assign(1, position);
    AddUndoAction(_undoSaveSquares);
    const SudokuMoveResult move = notesOnly ? boardData.EraseNotes(position) : boardData.Erase(position);
    // With nothing erased there is no event either, and the undo queue ends as it was before the
    // call.
    if (!move.Changed()) {
        RemoveLastUndoAction();
        return;
    }
    // Erasing notes takes no solved number away, so the experience and the offer are left alone.
    if (notesOnly) {
        OnNumberUpdated();
        OnSelectedSquare(_selectedSquarePos);
        return;
    }
    // Takes back what the correct number had earned. The negative amount is recorded in the undo
    // step, so undoing the erase gives it back.
    if (move.wasSolved)
        AddExperience(position.x, position.y, -_experienceSystem->GetCorrectCellExperience(_gameDifficulty),
                      true);
    // Also passes false, which withdraws the offer. In the variant that allows 9 empty squares,
    // with 5 numbers left, erasing one square makes it 10 and the offer goes.
    OnShowAutoComplete(CanShowAutoComplete());
    OnNumberUpdated();
    OnSelectedSquare(_selectedSquarePos);
}

// Removes the number from the notes of the square's groups, and does nothing while the player has
// automatic removal switched off.
void SudokuGameSO::RemoveNotes(int32_t p_x, int32_t p_y, int32_t p_number) {
    if (!_settings->AutoRemoveNotes() || !IsPositionInsideBoard(p_x, p_y)) return;
    boardData.RemoveGroupNotes({p_x, p_y}, p_number);
}

// Sets o_wrong on each path, so callers need not prepare it. The note is expected to be on the
// board already: depending on the variant it is removed here or left standing, and the event is
// raised either way.
void SudokuGameSO::CheckIfNoteIsWrong(int32_t p_number, int32_t p_x, int32_t p_y, bool& o_wrong) {
    o_wrong = false;
    if (!IsPositionInsideBoard(p_x, p_y)) return;
    const std::optional<SudokuNoteClash> clash = boardData.FindNoteClash({p_x, p_y}, p_number);
    if (!clash) return;
    Log::Debugf("[WrongNote] {} {} at {},{}", clash->group, p_number, clash->square.x, clash->square.y);
    o_wrong = true;
    if (_settings->Vibrations()) platform::Device::Vibrate();
    // Removed before the event, so listeners see the square without the note. The pointer can be
    // used directly because the position was checked above.
    if (_abTest->CannotMakeWrongNotes() == AB_CannotMakeWrongNotes::C_NotAllowPlaceNote)
        boardData.At({p_x, p_y})->RemoveNote(p_number);
    OnWrongNoteMade({p_x, p_y}, p_number);
}

// True means the number is used up and the settings hide such numbers; with that setting off the
// answer is false for each number.
bool SudokuGameSO::IsNumberAvailableForInput(int32_t p_number) {
    return _settings->HideUsedNumbers() && NumberLeftAmount(p_number) == 0;
}

// Decides whether automatic completion may be offered, and leaves both counts in members, which is
// why it is not const. The simple difficulty never gets the offer.
bool SudokuGameSO::CanShowAutoComplete() {
    if (_gameDifficulty == E_SudokuDifficulty::simple) return false;
    _autoCompleteNumbersLeft = BoardNumbersLeft();
    _autoCompleteEmptyCells = BoardEmptyCells();
    const int32_t numbers = _autoCompleteNumbersLeft, squares = _autoCompleteEmptyCells;
    switch (_abTest->AutoCompleteTriggers()) {
        case AB_AutoCompleteTriggers::B_Incomplete_2_Empty_9:
            // Either count is enough, and the limits in the variant's name are inclusive: 2
            // numbers left or 9 empty squares qualify, 3 numbers with 10 squares do not.
            return numbers < 3 || squares < 10;
        case AB_AutoCompleteTriggers::C_Incomplete_2_Empty_12:
            return numbers < 3 || squares < 13;
        case AB_AutoCompleteTriggers::D_Incomplete_3_Empty_9:
            return numbers < 4 || squares < 10;
        case AB_AutoCompleteTriggers::E_Incomplete_3_Empty_12:
            return numbers < 4 || squares < 13;
        case AB_AutoCompleteTriggers::F_Incomplete_4_Empty_9:
            return numbers < 5 || squares < 10;
        case AB_AutoCompleteTriggers::G_Incomplete_4_Empty_12:
            return numbers < 5 || squares < 13;
        default:
            // The default looks at the numbers left alone; the empty squares play no part.
            return numbers < 4;
    }
}

}  // namespace gridlark
