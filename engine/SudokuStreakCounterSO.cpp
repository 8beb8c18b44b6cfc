#include "engine/SudokuStreakCounterSO.h"

namespace gridlark {

void SudokuStreakCounterSO::ResetData() {
    _streakAmount = 0;
    _isStreakCounterActive = false;
}

}  // namespace gridlark
