/*
 * Picks a profile's statistics entries into display order and turns one of them into texts.
 * SortStatisticsList must run first, since positions given to the other methods refer to the list
 * it builds. The entries are shared with the source, so later changes to their values show without
 * sorting again, and the texts are built anew at each request.
 */
#include "services/ProfileStatisticsListSO.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "foundation/LocalizationManager.h"
#include "foundation/LocalizedText.h"
#include "foundation/Notation.h"
#include "platform/core/Log.h"

namespace gridlark {

void ProfileStatisticsListSO::SortStatisticsList(
    const std::vector<std::shared_ptr<StatisticsData>>& p_source) {
    // Copied before the old list is cleared, so passing this object's own list as the source works
    // too.
    _tempDataList = p_source;
    _statisticsDataList.clear();
    // Appends the first entry that matches, passing over null ones. When none matches nothing is
    // added and later entries move up: without a hard entry, expert stands at position 2 instead
    // of 3.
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
    // The daily challenge is found by its type, not by its difficulty, and comes last.
    take([](const StatisticsData& p_entry) { return p_entry.sudokuType == E_SudokuType::daily_challenges; });
    // Emptied so that the working copy does not keep the entries alive.
    _tempDataList.clear();
}

// Gives null for a position outside the list, which both callers check. The pointer stays owned by
// the list.
const StatisticsData* ProfileStatisticsListSO::EntryAt(int32_t p_position) const {
    if (p_position < 0 || p_position >= static_cast<int32_t>(_statisticsDataList.size())) return nullptr;
    return _statisticsDataList[static_cast<size_t>(p_position)].get();
}

float ProfileStatisticsListSO::GetWinRate(int32_t p_position) const {
    const StatisticsData* entry = EntryAt(p_position);
    // Not a number tells "nothing played" apart from a true 0 percent, and also avoids dividing by
    // zero. With 3 wins in 8 starts the result is 37.5.
    if (!entry || entry->gamesStarted <= 0) return std::numeric_limits<float>::quiet_NaN();
    const float rate = static_cast<float>(entry->gamesWon) / static_cast<float>(entry->gamesStarted) * 100.0f;
    // A file may count more wins than starts; the rate never reads above all games.
    return std::clamp(rate, 0.0f, 100.0f);
}

// Refills the one kept set of texts and returns a reference to it, so a caller that needs two
// entries at once must copy the first.
const StatisticsInfo& ProfileStatisticsListSO::GetStatisticsInfo(int32_t p_position) {
    // Cleared before the position is checked, so an invalid one returns empty texts and not those
    // of the previous request.
    _statisticsInfo = {};
    const StatisticsData* entry = EntryAt(p_position);
    if (!entry) {
        platform::Log::Warningf("[ProfileStatisticsListSO] No statistics entry at {} of {}", p_position,
                                _statisticsDataList.size());
        return _statisticsInfo;
    }
    const float winRate = GetWinRate(p_position);
    // A best time never set is kept as the largest number.
    const int32_t bestTime = entry->bestTime == std::numeric_limits<int32_t>::max() ? 0 : entry->bestTime;

    _statisticsInfo.difficulty = entry->sudokuDifficulty;
    _statisticsInfo.gamesStarted = Notation::SpacedNumber(entry->gamesStarted);
    _statisticsInfo.gamesWon = Notation::SpacedNumber(entry->gamesWon);
    // A rate that is not a number becomes the "n_a" text; otherwise it has two decimals, so 1 win
    // in 3 starts reads 33.33 inside the localized pattern.
    _statisticsInfo.winRate =
        std::isnan(winRate)
            ? LocalizationManager::GetKeyValue("n_a")
            : LocalizedText::Get("percentage_value", {{"{value}", fmt::format("{:.2f}", winRate)}});
    _statisticsInfo.winsWithoutMistakes = Notation::SpacedNumber(entry->winsWithoutMistakes);
    // A best time never set arrives here as 0, so the clock does not show the huge placeholder.
    _statisticsInfo.bestTime = Notation::DigitalClock(bestTime);
    _statisticsInfo.averageTime = Notation::DigitalClock(entry->averageTime);
    _statisticsInfo.currentWinStreak = Notation::SpacedNumber(entry->currentWinStreak);
    _statisticsInfo.bestWinStreak = Notation::SpacedNumber(entry->bestWinStreak);
    _statisticsInfo.daysStreak = Notation::SpacedNumber(entry->daysStreak);
    _statisticsInfo.trophiesWon = Notation::SpacedNumber(entry->trophiesWon);
    return _statisticsInfo;
}

}  // namespace gridlark
