/*
 * Clears the rating request as a whole once a different level number is checked.
 */
#include "engine/LevelFeedbackDataSO.h"

namespace gridlark {

void LevelFeedbackDataSO::ResetData() {
    _mustShowFeedback = false;
    _level = 0;
    _difficulty = 0;
}

void LevelFeedbackDataSO::CheckLevelFeedbackData(int32_t p_LevelIndex) {
    if (p_LevelIndex != _level) ResetData();
}

}  // namespace gridlark
