#include "engine/LevelFeedbackDataSO.h"

namespace gridlark {

void LevelFeedbackDataSO::ResetData() {
    _mustShowFeedback = false;
    _level = 0;
    _difficulty = 0;
}

}  // namespace gridlark
