/*
 * Turns the event's rank, level and number of players into the rank text to show.
 */
#include "foundation/RoadmapEventData.h"

#include <algorithm>

#include "foundation/LocalizationManager.h"
#include "foundation/Notation.h"

namespace gridlark {

std::string RoadmapEventData::CurrentRankPosition() const {
    if (rankPosition != 0) return Notation::SpacedNumber(rankPosition);
    if (currentLevel == 1) return LocalizationManager::GetKeyValue("n_a");
    if (currentLevel < 1) return Notation::SpacedNumber(0);
    // With 500 players at level 20 the estimate is 480; with 3 at level 10 it is -7, raised to 1.
    const int64_t estimate = static_cast<int64_t>(playersAmount) - currentLevel;
    return Notation::SpacedNumber(
        static_cast<int>(std::clamp<int64_t>(estimate, 1, std::max<int64_t>(1, playersAmount))));
}

}  // namespace gridlark
