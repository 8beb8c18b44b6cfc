#pragma once
// The difficulties of the player's recent first-time wins (daily challenges excluded), and the level
// picked from them for each date asked for, so that a date keeps its level.
#include <cstdint>
#include <vector>

#include "events/DailyChallengeRandomDayData.h"
#include "foundation/E_SudokuDifficulty.h"
#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"
#include "platform/core/DateTime.h"

namespace gridlark {

class LevelsDatabaseSO;

class DailyChallengeHabitDayData {
  public:
    int32_t day = 0;
    DailyChallengeRandomDayData dayData;
    void Fields(auto& v) {
        v("day", day);
        v("dayData", dayData);
    }
};
class DailyChallengeHabitMonthData {
  public:
    int32_t month = 0;
    std::vector<DailyChallengeHabitDayData> DaysList;
    void Fields(auto& v) {
        v("month", month);
        v("DaysList", DaysList);
    }
};
class DailyChallengeHabitYearData {
  public:
    int32_t year = 0;
    std::vector<DailyChallengeHabitMonthData> MonthsList;
    void Fields(auto& v) {
        v("year", year);
        v("MonthsList", MonthsList);
    }
};

class DailyChallengeHabitBasedLevelsSO final : public platform::DataAsset, public IDataContainer {
  public:
    static constexpr size_t MAX_DIFFICULTY_RECORDS = 50;

    GRIDLARK_SERIALIZABLE(DailyChallengeHabitBasedLevelsSO)
    void Fields(auto& v) {
        v("_levelsDateRegistry", _levelsDateRegistry);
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
    std::vector<DailyChallengeHabitYearData> _levelsDateRegistry;
    std::vector<E_SudokuDifficulty> _completedDifficultiesRegistry;
    LevelsDatabaseSO* _levels = nullptr;
};

}  // namespace gridlark
