#pragma once
// The difficulties of the player's recent first-time wins (daily challenges excluded), and the level
// picked from them for each date asked for, so that a date keeps its level.
#include <cstdint>
#include <vector>

#include "engine/SavedByDate.h"
#include "events/DailyChallengeRandomDayData.h"
#include "foundation/E_SudokuDifficulty.h"
#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"
#include "platform/core/DateTime.h"

namespace gridlark {

class LevelsDatabaseSO;

inline constexpr char kHabitDaysListKey[] = "DaysList";
inline constexpr char kHabitMonthsListKey[] = "MonthsList";

class DailyChallengeHabitBasedLevelsSO final : public platform::DataAsset, public IDataContainer {
  public:
    static constexpr size_t MAX_DIFFICULTY_RECORDS = 50;

    GRIDLARK_SERIALIZABLE(DailyChallengeHabitBasedLevelsSO)
    void Fields(auto& v) {
        v("_levelsDateRegistry", _levelsDateRegistry.yearList);
        v("_completedDifficultiesRegistry", _completedDifficultiesRegistry);
    }
    void ResetData() override;
    void SetLevelsDatabase(LevelsDatabaseSO* p_levels) { _levels = p_levels; }

    // Ten or more recorded wins.
    bool CanUseHabitBasedLevels() const { return _completedDifficultiesRegistry.size() > 9; }
    // The date's pick; made (and saved at once) on the date's first request.
    void GetDateData(platform::DateTime p_Date, DailyChallengeRandomDayData& o_DayData);
    // A difficulty drawn from the recorded wins and a random level of it.
    void CreateDateData(DailyChallengeRandomDayData& o_DayData);
    // Records the difficulty of a first-time win that was no daily challenge; keeps the latest 50.
    void RegisterNewDifficulty(E_SudokuDifficulty p_difficulty);

    const std::vector<E_SudokuDifficulty>& CompletedDifficulties() const {
        return _completedDifficultiesRegistry;
    }

  protected:
    void OnEnable() override { ResetData(); }

  private:
    // The picks by date, in the file's own key names.
    SavedByDate<DailyChallengeRandomDayData, kSavedDayDataKey, kHabitDaysListKey, kHabitMonthsListKey>
        _levelsDateRegistry;
    std::vector<E_SudokuDifficulty> _completedDifficultiesRegistry;
    LevelsDatabaseSO* _levels = nullptr;
};

}  // namespace gridlark
