#include "foundation/ABTestSO.h"

namespace gridlark {

void ABTestSO::ResetData() {
    _sudokuStreakCounter = AB_SudokuStreakCounter::None;
    _scoreSystem = AB_ScoreSystem::None;
    _comboCounter = AB_ComboCounter::None;
}

}  // namespace gridlark
