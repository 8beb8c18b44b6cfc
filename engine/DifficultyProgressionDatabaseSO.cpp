/*
 * Turns a count of won games into a level and the progress within it by spending the wins on the
 * table's entries in order.
 */
#include "engine/DifficultyProgressionDatabaseSO.h"

#include <numeric>

namespace gridlark {

std::vector<LevelProgressionData> DifficultyProgressionDatabaseSO::AuthoredTable() {
    return {{1, 5}, {2, 10}, {3, 15}, {4, 20}, {5, 30}, {6, 40}, {7, 50}, {8, 75}, {9, 100}, {10, 150}};
}

DifficultyProgress DifficultyProgressionDatabaseSO::GetProgress(int32_t p_gamesWon) const {
    const int64_t total = std::accumulate(
        _progressionDataList.begin(), _progressionDataList.end(), int64_t{0},
        [](int64_t p_sum, const LevelProgressionData& p_entry) { return p_sum + p_entry.gamesRequired; });
    // With the authored table, 17 wins spend 5 and 10, leaving 2: level 3, 2 of 15. Exactly 5 wins
    // give level 2 with 0 of 10. From the total of 495 on, the result is level 11 with both
    // progress numbers 0.
    if (p_gamesWon < total) {
        int64_t remaining = p_gamesWon;
        for (const LevelProgressionData& entry : _progressionDataList) {
            if (entry.gamesRequired > remaining) {
                return {entry.level, static_cast<int32_t>(remaining), entry.gamesRequired};
            }
            remaining -= entry.gamesRequired;
        }
    }
    return {MaxLevel(), 0, 0};
}

}  // namespace gridlark
