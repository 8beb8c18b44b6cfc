/*
 * Builds the tab's list by picking, in a fixed order, the first matching entry for each of four
 * difficulties and then the daily challenges. A category without an entry leaves no gap, so the
 * list and MaxIndex simply shrink.
 */
#include "engine/ProfileStatisticsListSO.h"

#include <algorithm>
#include <functional>

namespace gridlark {

void ProfileStatisticsListSO::SortStatisticsList(
    const std::vector<std::shared_ptr<StatisticsData>>& p_source) {
    // Copied before the list is cleared, so passing this object's own StatisticsDataList() still
    // works.
    _tempDataList = p_source;
    _statisticsDataList.clear();
    auto take = [this](const std::function<bool(const StatisticsData&)>& p_matches) {
        auto it = std::find_if(
            _tempDataList.begin(), _tempDataList.end(),
            [&](const std::shared_ptr<StatisticsData>& p_entry) { return p_entry && p_matches(*p_entry); });
        if (it != _tempDataList.end()) _statisticsDataList.push_back(*it);
    };
    // The simple entry is shown only in the simple-board experiment's variant, which is never served.
    for (E_SudokuDifficulty difficulty : {E_SudokuDifficulty::easy, E_SudokuDifficulty::medium,
                                          E_SudokuDifficulty::hard, E_SudokuDifficulty::expert}) {
        take([difficulty](const StatisticsData& p_entry) { return p_entry.sudokuDifficulty == difficulty; });
    }
    take([](const StatisticsData& p_entry) { return p_entry.sudokuType == E_SudokuType::daily_challenges; });
    _tempDataList.clear();
}

}  // namespace gridlark
