// The boosters: the hint, magic notes, the bomb and the mega bomb; and the fixed fill and square-by-square
// routine they share with automatic completion.
#include "engine/SudokuGameSO.h"

#include <utility>

#include "engine/BoardMiniPopupsTriggerSO.h"
#include "engine/ExperienceSystemSO.h"
#include "engine/ScoreSystemSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/AudioManager.h"
#include "foundation/SettingsSO.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "services/UserInventorySO.h"

namespace gridlark {

using platform::Log;
using platform::Routine;
using platform::StartMode;
using platform::Wait;

namespace {

// Seconds waited after each filled square, the last one included: the status check that follows
// the filling comes one pace after the last square.
constexpr double kBombPace = 0.65;
// At this pace 40 squares take about 2 seconds.
constexpr double kMegaBombPace = 0.05;

// Stays silent when there is no AudioManager instance, so the boosters also work without sound.
void PlaySound(E_AudioClipType p_clip) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound(p_clip);
}

}  // namespace

// Puts the correct number into one given square and does nothing else: no undo step, experience,
// score or event is produced here. An off-board position is turned away before it can reach the
// board data.
void SudokuGameSO::SetNumberToSquare(Position p_position) {
    if (!SquareByPos(p_position.x, p_position.y)) {
        Log::Warningf("[SudokuGame] Square ({}, {}) is outside the board: nothing is filled", p_position.x,
                      p_position.y);
        return;
    }
    Reveal(p_position);
}

// Hint, bombs and the direct fill all pass through here, so the player's setting for removing
// notes applies to them alike. The returned move carries the completion that AnnounceCompletion
// needs.
SudokuMoveResult SudokuGameSO::Reveal(Position p_position) {
    return boardData.Reveal(p_position, _settings->AutoRemoveNotes());
}

// Fills the selected square for the price of one hint. The selection is checked before the
// inventory is touched, so a call without a selected square costs nothing.
void SudokuGameSO::SetHintNumber() {
    const SudokuSquareData* square = SelectedSquare();
    if (!square) {
        Log::Warning("[SudokuGame] No square is selected: no hint is used");
        return;
    }
    // A copy, so the steps below keep to this square even if a listener of one of the events moves
    // the selection.
    const Position position = _selectedSquarePos;
    _inventory->ConsumeHint();
    _undoSaveSquares.assign(1, position);
    // The undo step must exist before Reveal changes the square and before AddExperience, which
    // adds the earned amount to the last undo action.
    AddUndoAction(_undoSaveSquares);
    const SudokuMoveResult move = Reveal(position);
    AddExperience(position.x, position.y, _experienceSystem->GetCorrectCellExperience(_gameDifficulty), true);
    // A hint scores just in this variant, while a correct number typed by the player scores
    // without asking for the variant.
    if (_abTest->ScoreSystem() == AB_ScoreSystem::C_ActivePlusBoosters)
        _scoreSystem->SetCorrectNumberScore(position.x, position.y, _gameDifficulty, _gameTime);
    AnnounceCompletion(position, square->correctNumber, move.completion);
    OnNumberUpdated();
    OnSelectedSquare(_selectedSquarePos);
    OnUsedHint(position);
    // The offer is only ever raised here, never withdrawn: filling a square cannot raise the
    // number of squares left to fill.
    if (CanShowAutoComplete()) OnShowAutoComplete(true);
    _miniPopupsTriggerSO->TriggerPopupsQueue(position.x, position.y);
    // Comes last because it may end the game, which has to happen after this square's experience
    // and score are counted.
    CheckGameStatus();
}

// The board is checked before the inventory, so nothing is consumed when there is none. Of the two
// flags, used stays set from here on, while active follows the show and hide switch;
// SaveCurrentGame stores both.
void SudokuGameSO::SetMagicNotes() {
    if (!HasBoard("no magic notes are used")) return;
    _isMagicNoteUsed = true;
    _isMagicNoteActive = true;
    _inventory->ConsumeMagicNotes();
    boardData.AddMagicNotes();
    OnShowMagicNotes(true);
}

// Changes the visibility flag and tells the listeners; the notes on the board are left as they
// are.
void SudokuGameSO::SwitchMagicNotes() {
    _isMagicNoteActive = !_isMagicNoteActive;
    OnShowMagicNotes(_isMagicNoteActive);
}

// Unlike the switch, this ends in the same state however often it is called, and it raises the
// event each time.
void SudokuGameSO::TurnOffMagicNotes() {
    _isMagicNoteActive = false;
    OnShowMagicNotes(false);
}

// Starts the routine and returns at once. The bomb is taken from the inventory inside the routine,
// so a start that does not run the routine consumes nothing.
void SudokuGameSO::UseBomb() {
    if (!HasBoard("no bomb is used")) return;
    _bombUsedHandle.Start(this, C_UseBomb(), StartMode::Ignore);
}

// Runs on the same handle as the bomb, and its routine uses the same square list and input block
// members.
void SudokuGameSO::UseMegaBomb() {
    if (!HasBoard("no mega bomb is used")) return;
    _bombUsedHandle.Start(this, C_UseMegaBomb(), StartMode::Ignore);
}

// The style is static because the filling routine gets a pointer to it and reads it again after
// each wait.
Routine SudokuGameSO::C_UseBomb() {
    static constexpr RoutineFillStyle kBomb{.isAutoComplete = false,
                                            .sound = E_AudioClipType::sfx_action_bomb_button,
                                            .scoring = E_RoutineScoring::WhenBoostersScore,
                                            .announcesOffer = true,
                                            .playsMiniPopups = true,
                                            .waitAfterSquare = kBombPace};
    _bombInputBlock = std::make_shared<RoutineInputBlock>();  // before anything a pause could meet
    _inventory->ConsumeBomb();
    // BOMB_USED_SQUARES is the amount asked for; the filling takes whatever list comes back, an
    // empty one too. The function passed in supplies a random index from 0 up to, but not
    // including, p_count.
    _bombSelectedSquaresList = boardData.PickBombSquares(
        BOMB_USED_SQUARES, [](int32_t p_count) { return platform::Random::Range(0, p_count); });
    // Waiting here puts the status check after the last square, so a bomb that solves the board is
    // recorded once, at the end of the run.
    co_await C_FillSquaresOneByOne(_bombSelectedSquaresList, &kBomb, _bombInputBlock);
    CheckGameStatus();
}

// Takes the unsolved squares in scan order instead of drawing some. Its style never scores, not
// even in the variant where boosters do, and leaves out the mini popups.
Routine SudokuGameSO::C_UseMegaBomb() {
    static constexpr RoutineFillStyle kMegaBomb{.isAutoComplete = false,
                                                .sound = E_AudioClipType::sfx_action_bomb_button,
                                                .scoring = E_RoutineScoring::Never,
                                                .announcesOffer = true,
                                                .playsMiniPopups = false,
                                                .waitAfterSquare = kMegaBombPace};
    _bombInputBlock = std::make_shared<RoutineInputBlock>();  // before anything a pause could meet
    _bombSelectedSquaresList = boardData.UnsolvedSquares(E_ScanOrder::FromFirstRow);
    co_await C_FillSquaresOneByOne(_bombSelectedSquaresList, &kMegaBomb, _bombInputBlock);
    CheckGameStatus();
}

// The squares and the block are taken by value, so the coroutine keeps its own copies while it is
// suspended. The style is a plain pointer and must outlive the run, which the static styles of the
// callers do.
Routine SudokuGameSO::C_FillSquaresOneByOne(std::vector<Position> p_squares, const RoutineFillStyle* p_style,
                                            std::shared_ptr<RoutineInputBlock> p_block) {
    // One step covers the whole list and is recorded before the first square changes, so a single
    // undo takes back the entire run.
    const UndoRef step = RecordRoutineUndoStep(p_squares);
    // Being a local of the coroutine, the scope is also destroyed when the routine is dropped
    // during a wait and never reaches the Release below.
    const RoutineInputBlock::Scope scope(p_block);
    p_block->Hold();
    for (Position position : p_squares) {
        FillRoutineSquare(position, *p_style, step);
        co_await Wait::Seconds(p_style->waitAfterSquare);
    }
    p_block->Release();
}

// Fills one square and gives out what it earns. The square is looked up before the undo step is
// swapped, so the early return leaves _routineUndoStep untouched.
void SudokuGameSO::FillRoutineSquare(Position p_position, const RoutineFillStyle& p_style,
                                     const UndoRef& p_step) {
    const SudokuSquareData* square = SquareByPos(p_position.x, p_position.y);
    if (!square) return;
    // Everything this square earns, the combo bonus included, adds up in the routine's own step (automatic
    // completion started by this square's offer records into its own step and hands this one back).
    UndoRef outerStep = std::exchange(_routineUndoStep, p_step);
    const SudokuMoveResult move = Reveal(p_position);
    if (p_style.isAutoComplete) {
        OnAutoCompleteSquare(p_position);
    } else {
        OnBombUsed(p_position);
    }
    PlaySound(p_style.sound);
    AddExperience(p_position.x, p_position.y, _experienceSystem->GetCorrectCellExperience(_gameDifficulty),
                  true);
    // Always scores regardless of the variant, WhenBoostersScore needs the boosters variant, and
    // Never fails both tests.
    const bool scores = p_style.scoring == E_RoutineScoring::Always ||
                        (p_style.scoring == E_RoutineScoring::WhenBoostersScore &&
                         _abTest->ScoreSystem() == AB_ScoreSystem::C_ActivePlusBoosters);
    if (scores) _scoreSystem->SetCorrectNumberScore(p_position.x, p_position.y, _gameDifficulty, _gameTime);
    AnnounceCompletion(p_position, square->correctNumber, move.completion);
    if (p_style.announcesOffer && CanShowAutoComplete()) OnShowAutoComplete(true);
    if (p_style.playsMiniPopups) _miniPopupsTriggerSO->TriggerPopupsQueue(p_position.x, p_position.y);
    // Puts back the step that was current on entry. A return added between the exchange and this
    // line would leave later experience booked on this routine's step.
    _routineUndoStep = std::move(outerStep);
}

// Relies on AddUndoAction placing the new step at the back of the queue. The returned reference
// lets the routine keep booking on its own step after others have been added behind it.
SudokuGameSO::UndoRef SudokuGameSO::RecordRoutineUndoStep(const std::vector<Position>& p_squares) {
    _undoSaveSquares = p_squares;
    AddUndoAction(_undoSaveSquares);
    return _undoQueueList.back();
}

// Guard for the boosters. p_action is the tail of the warning and names what is not happening,
// such as "no bomb is used".
bool SudokuGameSO::HasBoard(std::string_view p_action) const {
    if (boardData.HasSquares()) return true;
    Log::Warningf("[SudokuGame] No board is built: {}", p_action);
    return false;
}

}  // namespace gridlark
