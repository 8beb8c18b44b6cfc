#pragma once
// The levels of the daily challenges: one level per calendar date. By default a date reads a fixed,
// authored list of a five-year cycle (every player plays the same level on the same date); a player of
// the habit-based variant with enough recorded wins gets levels of the difficulties won lately instead.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/SudokuLevelData.h"
#include "events/DailyChallengeRandomDayData.h"
#include "platform/core/DataAsset.h"
#include "platform/core/DateTime.h"

namespace gridlark {

class ABTestSO;
class DailyChallengeHabitBasedLevelsSO;
class LevelsDatabaseSO;

class DailyChallengeLevelsSO final : public platform::DataAsset {
  public:
    static constexpr int32_t MONTHS_VALUE = 12;
    static constexpr int32_t DAYS_VALUE = 31;
    // Sixty month blocks of 31 picks and one more: 31 December of a year that is 4 mod 5 reads one past
    // the blocks.
    static constexpr int32_t kCycleMonths = 60;
    static constexpr size_t kListSize = kCycleMonths * DAYS_VALUE + 1;

    void SetReferences(LevelsDatabaseSO* p_levels, DailyChallengeHabitBasedLevelsSO* p_habits,
                       const ABTestSO* p_abTest) {
        LevelsDatabase = p_levels;
        _dailyChallengeHabitsBased = p_habits;
        _abTest = p_abTest;
    }

    // The date's level: the habit-based pick or the fixed list's entry. A missing entry gives a random
    // level of easy, with a log line.
    std::shared_ptr<SudokuLevelData> GetDailyChallengeSudoku(platform::DateTime p_DateData);
    // Position of the date in the fixed list: (year mod 5) x 372 + (month - 1) x 31 + day.
    static int32_t FixedListPosition(platform::DateTime p_DateData);

    // Authoring: fills the fixed list from the first four config rows (easy, medium, hard, expert by row),
    // each month block shuffled by a generator seeded with p_seed, so a seed always gives the same list.
    void GenerateRandomChallengesLists(uint64_t p_seed);

    // Reads the authored file; false, the list left empty (every date then reads a random level), when the
    // file is missing or malformed.
    bool LoadFromFile(const std::string& p_path);
    // The list as the authored file holds it.
    std::string FileText() const;
    static std::string PackagedFilePath();

    void Fields(auto& v) {
        v("daysPerMonthConfigList", daysPerMonthConfigList);
        v("dailyChallengeLevelsList", dailyChallengeLevelsList);
    }

    std::vector<DailyChallengeDaysPerMonthConfig> daysPerMonthConfigList;
    std::vector<DailyChallengeRandomDayData> dailyChallengeLevelsList;
    LevelsDatabaseSO* LevelsDatabase = nullptr;
    int32_t ChallengeIndex() const { return _challengeIndex; }

  private:
    std::shared_ptr<SudokuLevelData> FixedListLevel(platform::DateTime p_DateData);
    // One month block for month i (1-based) of the cycle, before its shuffle.
    std::vector<DailyChallengeRandomDayData> MonthBlock(int32_t p_month) const;

    DailyChallengeHabitBasedLevelsSO* _dailyChallengeHabitsBased = nullptr;
    const ABTestSO* _abTest = nullptr;
    int32_t _challengeIndex = 0;
};

}  // namespace gridlark
