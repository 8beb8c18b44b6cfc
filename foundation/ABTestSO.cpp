#include "foundation/ABTestSO.h"

namespace gridlark {

void ABTestSO::ResetData() {
    _lineBoxFillAnims = AB_LineBoxFillAnims::None;
    _autoCompleteTriggers = AB_AutoCompleteTriggers::None;
    _dailyStreakCounter = AB_DailyStreakCounter::None;
    _cannotMakeWrongNotes = AB_CannotMakeWrongNotes::None;
    _interstitialsMidgame = AB_InterstitialsMidgame::None;
    _notesCanBeErased = AB_NotesCanBeErased::None;
    _sudokuStreakCounter = AB_SudokuStreakCounter::None;
    _scoreSystem = AB_ScoreSystem::None;
    _comboCounter = AB_ComboCounter::None;
    _experienceMiniPopup = AB_ExperienceMiniPopup::None;
}

}  // namespace gridlark
