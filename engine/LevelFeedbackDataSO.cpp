#include "engine/LevelFeedbackDataSO.h"

#include "services/LevelFeedbackAPI.h"

namespace gridlark {

void LevelFeedbackDataSO::ResetData() {
    _mustShowFeedback = false;
    _level = 0;
    _difficulty = 0;
}

void LevelFeedbackDataSO::SetFeedbackData(bool p_mustShowFeedback, int32_t p_Level, int32_t p_Difficulty) {
    _mustShowFeedback = p_mustShowFeedback;
    _level = p_Level;
    _difficulty = p_Difficulty;
    SaveData();
}

void LevelFeedbackDataSO::SendFeedback(int32_t P_Feedback) const {
    LevelFeedbackAPI::SendFeedback(_level, _difficulty, P_Feedback);
}

void LevelFeedbackDataSO::CheckLevelFeedbackData(int32_t p_LevelIndex) {
    if (p_LevelIndex != _level) ResetData();
}

}  // namespace gridlark
