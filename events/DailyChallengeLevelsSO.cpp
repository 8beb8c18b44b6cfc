#include "events/DailyChallengeLevelsSO.h"

#include "platform/core/Log.h"

namespace gridlark {

std::shared_ptr<SudokuLevelData> DailyChallengeLevelsSO::GetDailyChallengeSudoku(platform::DateTime) {
    if (!_hasLoggedMissingList) {
        platform::Log::Warning(
            "[DailyChallengeLevels] The dates' levels arrive with the event: no level for a date yet");
        _hasLoggedMissingList = true;
    }
    return nullptr;
}

}  // namespace gridlark
