#pragma once
// A profile's list of statistics entries (the own player's or another player's), in the order of the
// statistics tab, and the display texts of one entry; never written.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/E_SudokuDifficulty.h"
#include "platform/core/DataAsset.h"
#include "services/StatisticsData.h"

namespace gridlark {

struct StatisticsInfo {
    E_SudokuDifficulty difficulty = E_SudokuDifficulty::none;
    std::string gamesStarted;
    std::string gamesWon;
    std::string winRate;
    std::string winsWithoutMistakes;
    std::string bestTime;
    std::string averageTime;
    std::string currentWinStreak;
    std::string bestWinStreak;
    std::string daysStreak;
    std::string trophiesWon;
};

class ProfileStatisticsListSO final : public platform::DataAsset {
  public:
    // The tab's entries are the source's own entries, not copies.
    void SortStatisticsList(const std::vector<std::shared_ptr<StatisticsData>>& p_source);
    const std::vector<std::shared_ptr<StatisticsData>>& StatisticsDataList() const {
        return _statisticsDataList;
    }
    int32_t MaxIndex() const { return static_cast<int32_t>(_statisticsDataList.size()) - 1; }

    // The texts of the entry at the position (empty texts, logged, for a position the tab does not
    // have); also kept as the last texts asked for.
    const StatisticsInfo& GetStatisticsInfo(int32_t p_position);
    // Games won per game started in percent, at most 100; not a number when none was started.
    float GetWinRate(int32_t p_position) const;

  private:
    const StatisticsData* EntryAt(int32_t p_position) const;

    std::vector<std::shared_ptr<StatisticsData>> _statisticsDataList;
    std::vector<std::shared_ptr<StatisticsData>> _tempDataList;
    StatisticsInfo _statisticsInfo;
};

}  // namespace gridlark
