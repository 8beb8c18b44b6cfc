/*
 * Adds one to the win-streak tower's current level for win_streak_event, and to the roadmap's last
 * complete index for every other type.
 */
#include "board/EventLevelNumber.h"

#include "events/RoadmapLevelsSO.h"
#include "events/WinStreakEventSO.h"
#include "foundation/DataManager.h"

namespace gridlark {

int32_t EventLevelNumber(E_SudokuType p_type) {
    return p_type == E_SudokuType::win_streak_event ? DataManager::WinStreakEvent()->CurrentStreaklevel() + 1
                                                    : DataManager::RoadmapLevels()->LastCompleteIndex() + 1;
}

}  // namespace gridlark
