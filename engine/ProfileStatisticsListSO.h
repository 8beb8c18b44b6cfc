#pragma once
// A profile's list of statistics entries (the own player's or another player's), in the order of the
// statistics tab; never written.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/StatisticsData.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

class ProfileStatisticsListSO final : public platform::DataAsset {
  public:
    // The tab's entries are the source's own entries, not copies.
    void SortStatisticsList(const std::vector<std::shared_ptr<StatisticsData>>& p_source);
    const std::vector<std::shared_ptr<StatisticsData>>& StatisticsDataList() const {
        return _statisticsDataList;
    }
    int32_t MaxIndex() const { return static_cast<int32_t>(_statisticsDataList.size()) - 1; }

  private:
    std::vector<std::shared_ptr<StatisticsData>> _statisticsDataList;
    std::vector<std::shared_ptr<StatisticsData>> _tempDataList;
};

}  // namespace gridlark
