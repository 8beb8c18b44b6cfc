#include "events/DailyChallengeHabitBasedLevelsSO.h"

namespace gridlark {

void DailyChallengeHabitBasedLevelsSO::ResetData() {}

}  // namespace gridlark
