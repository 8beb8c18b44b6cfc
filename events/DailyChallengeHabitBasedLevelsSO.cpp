#include "events/DailyChallengeHabitBasedLevelsSO.h"

#include "platform/core/Log.h"

namespace gridlark {

void DailyChallengeHabitBasedLevelsSO::ResetData() {}

void DailyChallengeHabitBasedLevelsSO::RegisterNewDifficulty(E_SudokuDifficulty) {
    platform::Log::WarningOnce(
        "[DailyChallengeHabitBased] The habit-based daily difficulty is not built yet; the played difficulty "
        "is not recorded");
}

}  // namespace gridlark
