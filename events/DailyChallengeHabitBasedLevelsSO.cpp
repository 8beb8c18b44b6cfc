#include "events/DailyChallengeHabitBasedLevelsSO.h"

#include <algorithm>

#include "engine/LevelsDatabaseSO.h"
#include "platform/core/Random.h"

namespace gridlark {

namespace {

// The node with the key in p_list, appended when missing.
template <class Node>
Node& FindOrAppend(std::vector<Node>& p_list, int32_t Node::*p_key, int32_t p_value) {
    auto it = std::find_if(p_list.begin(), p_list.end(), [&](const Node& n) { return n.*p_key == p_value; });
    if (it != p_list.end()) return *it;
    Node& added = p_list.emplace_back();
    added.*p_key = p_value;
    return added;
}

}  // namespace

void DailyChallengeHabitBasedLevelsSO::ResetData() {
    _levelsDateRegistry.clear();
    _completedDifficultiesRegistry.clear();
}

void DailyChallengeHabitBasedLevelsSO::GetDateData(platform::DateTime p_Date,
                                                   DailyChallengeRandomDayData& o_DayData) {
    auto& year = FindOrAppend(_levelsDateRegistry, &DailyChallengeHabitYearData::year, p_Date.Year());
    auto& month = FindOrAppend(year.MonthsList, &DailyChallengeHabitMonthData::month, p_Date.Month());
    auto day = std::find_if(month.DaysList.begin(), month.DaysList.end(),
                            [&](const DailyChallengeHabitDayData& d) { return d.day == p_Date.Day(); });
    if (day != month.DaysList.end()) {
        o_DayData = day->dayData;
        return;
    }
    CreateDateData(o_DayData);
    month.DaysList.push_back({p_Date.Day(), o_DayData});
    // Kept at once: a pick lost with the app would hand the date another level at its next start.
    SaveData();
}

void DailyChallengeHabitBasedLevelsSO::CreateDateData(DailyChallengeRandomDayData& o_DayData) {
    o_DayData = {};
    if (_completedDifficultiesRegistry.empty()) return;
    const int index = platform::Random::Range(0, static_cast<int>(_completedDifficultiesRegistry.size()));
    o_DayData.difficulty = _completedDifficultiesRegistry[static_cast<size_t>(index)];
    if (_levels) o_DayData.id = _levels->GetRandomSudokuId(o_DayData.difficulty);
}

void DailyChallengeHabitBasedLevelsSO::RegisterNewDifficulty(E_SudokuDifficulty p_difficulty) {
    _completedDifficultiesRegistry.push_back(p_difficulty);
    if (_completedDifficultiesRegistry.size() > MAX_DIFFICULTY_RECORDS)
        _completedDifficultiesRegistry.erase(_completedDifficultiesRegistry.begin());
    SaveData();
}

}  // namespace gridlark
