#include "engine/DifficultyProgressionSO.h"

namespace gridlark {

void DifficultyProgressionSO::ResetData() { _lastDifficultyPlayed = NoDifficulty; }

}  // namespace gridlark
