// Automatic completion: every unsolved square filled with its correct number, one every tenth of a second
// from the last row up, ending the game as solved. The offer rule is with the entries.
#include "engine/SudokuGameSO.h"

namespace gridlark {

using platform::Routine;
using platform::StartMode;

namespace {

constexpr double kAutoCompletePace = 0.1;
// Where the selection rests once the board is full.
constexpr platform::Vector2Int kSelectionAfterCompletion{4, 4};

}  // namespace

void SudokuGameSO::UseAutoComplete() {
    if (!HasBoard("no automatic completion starts")) return;
    _bombUsedHandle.Kill();  // the squares it has filled stay filled; its input block goes with it
    _autoCompleteUseHandle.Start(this, C_UseAutoComplete(), StartMode::Ignore);
}

Routine SudokuGameSO::C_UseAutoComplete() {
    static constexpr RoutineFillStyle kAutoComplete{.isAutoComplete = true,
                                                    .sound = E_AudioClipType::sfx_number_tap,
                                                    .scoring = E_RoutineScoring::Always,
                                                    .announcesOffer = false,
                                                    .playsMiniPopups = true,
                                                    .waitAfterSquare = kAutoCompletePace};
    _autoCompleteSquaresList = boardData.UnsolvedSquares(E_ScanOrder::FromLastRow);
    _autoCompleteInputBlock = std::make_shared<RoutineInputBlock>();
    co_await C_FillSquaresOneByOne(_autoCompleteSquaresList, &kAutoComplete, _autoCompleteInputBlock);
    _selectedSquarePos = kSelectionAfterCompletion;
    CheckGameStatus();
}

}  // namespace gridlark
