/*
 * Remembers the last chosen difficulty; each change is saved at once, while a reset alone saves
 * nothing.
 */
#include "engine/DifficultyProgressionSO.h"

namespace gridlark {

void DifficultyProgressionSO::ResetData() { _lastDifficultyPlayed = E_SudokuDifficulty::none; }

void DifficultyProgressionSO::SetLastDifficultyPlayed(E_SudokuDifficulty p_difficulty) {
    _lastDifficultyPlayed = p_difficulty;
    SaveData();
}

}  // namespace gridlark
