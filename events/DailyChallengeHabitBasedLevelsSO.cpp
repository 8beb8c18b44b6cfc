/*
 * Draws a date's level from the difficulties won lately and remembers the draw. GetDateData looks
 * in the date registry first and calls CreateDateData just for a date without an entry, while
 * RegisterNewDifficulty feeds the list that later draws read.
 */
#include "events/DailyChallengeHabitBasedLevelsSO.h"

#include "engine/LevelsDatabaseSO.h"
#include "platform/core/Random.h"

namespace gridlark {

void DailyChallengeHabitBasedLevelsSO::ResetData() {
    _levelsDateRegistry.ResetData();
    _completedDifficultiesRegistry.clear();
}

void DailyChallengeHabitBasedLevelsSO::GetDateData(platform::DateTime p_Date,
                                                   DailyChallengeRandomDayData& o_DayData) {
    if (_levelsDateRegistry.TryLoadDateData(p_Date, o_DayData)) return;
    CreateDateData(o_DayData);
    _levelsDateRegistry.SaveByDate(p_Date, o_DayData);
    // Kept at once: a pick lost with the app would hand the date another level at its next start.
    SaveData();
}

void DailyChallengeHabitBasedLevelsSO::CreateDateData(DailyChallengeRandomDayData& o_DayData) {
    o_DayData = {};
    if (_completedDifficultiesRegistry.empty()) return;
    const int index = platform::Random::Range(0, static_cast<int>(_completedDifficultiesRegistry.size()));
    // Repeats stay in the list, so a difficulty recorded 7 times among 10 wins holds 7 of the 10
    // indices.
    o_DayData.difficulty = _completedDifficultiesRegistry[static_cast<size_t>(index)];
    if (_levels) o_DayData.id = _levels->GetRandomSudokuId(o_DayData.difficulty);
}

void DailyChallengeHabitBasedLevelsSO::RegisterNewDifficulty(E_SudokuDifficulty p_difficulty) {
    _completedDifficultiesRegistry.push_back(p_difficulty);
    // New records go to the back, so the 51st pushes out the oldest at the front.
    if (_completedDifficultiesRegistry.size() > MAX_DIFFICULTY_RECORDS)
        _completedDifficultiesRegistry.erase(_completedDifficultiesRegistry.begin());
    SaveData();
}

}  // namespace gridlark
