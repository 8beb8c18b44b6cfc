#pragma once
// The authored table of difficulty levels: how many won games each level takes. One table serves every
// difficulty; the new-game menu shows each difficulty's level and its progress through it.
#include <cstdint>
#include <vector>

#include "platform/core/DataAsset.h"

namespace gridlark {

struct LevelProgressionData {
    int32_t level = 0;          // the number on the badge
    int32_t gamesRequired = 0;  // won games this level takes
};

// Where a count of won games stands in the table.
struct DifficultyProgress {
    int32_t level = 0;            // the table's count + 1 once the whole table is done
    int32_t currentProgress = 0;  // won games into the level
    int32_t maxProgress = 0;      // the level's games; 0 once the whole table is done
};

class DifficultyProgressionDatabaseSO final : public platform::DataAsset {
  public:
    // The game's authored table.
    static std::vector<LevelProgressionData> AuthoredTable();

    explicit DifficultyProgressionDatabaseSO(
        std::vector<LevelProgressionData> p_progressionDataList = AuthoredTable())
        : _progressionDataList(std::move(p_progressionDataList)) {}

    const std::vector<LevelProgressionData>& ProgressionDataList() const { return _progressionDataList; }
    // The level badge's number that stands for a finished table.
    int32_t MaxLevel() const { return static_cast<int32_t>(_progressionDataList.size()) + 1; }

    DifficultyProgress GetProgress(int32_t p_gamesWon) const;

  private:
    std::vector<LevelProgressionData> _progressionDataList;
};

}  // namespace gridlark
