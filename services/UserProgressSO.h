#pragma once
// What the player has achieved: statistics per difficulty and for daily challenges, the progress
// towards the next chapter coin reward, the total of games won, the date of the days streak and the
// roadmap medals.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/E_SudokuDifficulty.h"
#include "foundation/E_SudokuType.h"
#include "foundation/IDataContainer.h"
#include "foundation/RoadmapEventsYearData.h"
#include "platform/core/DataAsset.h"
#include "platform/core/DateTime.h"
#include "platform/core/Event.h"
#include "platform/storage/JsonFields.h"
#include "services/RoadmapMedalYears.h"
#include "services/StatisticsData.h"

namespace gridlark {

struct RoadmapEventData;
enum class E_RoadmapLevelType : int32_t;

class UserProgressSO final : public platform::DataAsset, public IDataContainer {
  public:
    // A won game outside the daily challenge, by its difficulty: the daily challenge learns the
    // player's habits from it (wired by the game's composition).
    platform::Event<E_SudokuDifficulty> OnHabitDifficultyWon;
    // The count of completed games changed (a win, the server's statistics, a recovered account): what
    // that count unlocks is looked at again.
    platform::Event<> OnTotalCompletedGamesChanged;
    static constexpr float CHAPTER_PROGRESS_BASE_REWARD = 5.0f;  // coins per game of a chapter
    static constexpr int32_t CHAPTER_PROGRESS_TARGET = 5;
    static constexpr int32_t ROADMAP_START_YEAR = 2023;

    static inline platform::Event<> OnStatisticsUpdate;
    static inline platform::Event<> OnRoadmapEventListUpdated;

    UserProgressSO();

    GRIDLARK_SERIALIZABLE(UserProgressSO)
    void Fields(auto& v) {
        v("completedSudokus", completedSudokus);
        v("completedSudokusExperienceList", completedSudokusExperienceList);
        v("_chapterProgressRewardTarget", _chapterProgressRewardTarget);
        v("_dailyStreakDate", _dailyStreakDate);
        v("_statisticsDataList", _statisticsDataList);
        v("roadmapEventsList", roadmapEventsList);
        v("RoadmapStartYear", RoadmapStartYear);
        v("_totalCompletedGames", _totalCompletedGames);
    }

    // Recording games; each writes the file.
    void AddGameStarted(E_SudokuType p_type, E_SudokuDifficulty p_difficulty);
    void AddNewScore(E_SudokuType p_type, E_SudokuDifficulty p_difficulty, int32_t p_experience);
    void AddNewTime(E_SudokuType p_type, E_SudokuDifficulty p_difficulty, int32_t p_seconds);
    void AddGameWon(E_SudokuType p_type, E_SudokuDifficulty p_difficulty, int32_t p_earnedExperience);
    void AddGameWonWithoutMistakes(E_SudokuType p_type, E_SudokuDifficulty p_difficulty);
    void ResetWinStreak(E_SudokuType p_type, E_SudokuDifficulty p_difficulty);
    void AddNewTrophy();
    void SetInitialDayStreakDate(platform::DateTime p_date);
    void AddDaysStreak();
    void ResetDaysStreak();
    void ResetCompletedSudokusData();
    void ResetStatisticsData(E_SudokuType p_type, E_SudokuDifficulty p_difficulty);
    // The counters of one element of a profile reply's "statistics" into the entry (the optional
    // trophies and days streak only when present).
    static void ReadServerStatistics(const platform::Json& p_element, StatisticsData& o_entry);
    // The statistics of the player profile reply (an array).
    void UpdateStatisticsFromServer(const platform::Json& p_statistics);
    // The "reward_info" object of an account recovery: "games" and "experience".
    void UpdateDataOnRecover(const platform::Json& p_rewardInfo);
    void SetRecoveredTotalGames(int32_t p_count);
    void UpdateProfileStatisticsList();
    // The "roadmap_medals" array of the player profile reply: elements with a "week" text (the year, a
    // full stop and the week) and a "medal". A medal is never lowered; elements whose week names no
    // event of the medal years are skipped with a log line.
    void UpdateRoadmapMedalsFromServer(const platform::Json& p_medals);
    // The medal of the reached step of the running event, set as it is (also lower than before).
    void UpdateClaimedMedal(const RoadmapEventData& p_eventState, E_RoadmapLevelType p_levelType);

    // Questions.
    bool IsANewHighScore(E_SudokuType p_type, E_SudokuDifficulty p_difficulty);
    bool IsANewBestTime(E_SudokuType p_type, E_SudokuDifficulty p_difficulty);
    const std::vector<std::shared_ptr<StatisticsData>>& StatisticsDataList() const {
        return _statisticsDataList;
    }
    int32_t TotalCompletedGames() const { return _totalCompletedGames; }
    int32_t TrophiesEarned();
    bool HasAnyTrophy() { return TrophiesEarned() > 0; }
    bool HasAnyAward() { return HasAnyTrophy() || HasAnyRoadmapMedal(); }
    bool HasAnyRoadmapMedal() const { return !roadmapEventsList.empty(); }
    platform::DateTime DailyStreakDate() const;
    void SetDailyStreakDate(platform::DateTime p_date);
    bool IsDailyStreakSaved() const { return DailyStreakDate().Year() != 1; }
    int32_t ChapterProgressRewardTarget() const { return _chapterProgressRewardTarget; }
    // The chapter's games are all won (also once past the target).
    bool HasCompletedChapterProgressGames() const;
    float ChapterProgressBaseReward() const;
    int32_t CompletedSudokusRewardValue() const;
    float TotalAverageGamesLifeTime() const;

    // The entry of the type and difficulty: the daily-challenge entry by type, any other by difficulty.
    // -1 when there is none.
    int32_t GetStatisticsLocalIndex(E_SudokuType p_type, E_SudokuDifficulty p_difficulty);
    // That entry; none (with a log line) when the list lacks it.
    StatisticsData* FindStatistics(E_SudokuType p_type, E_SudokuDifficulty p_difficulty);

    void ResetData() override;
    void LoadData() override;

    int32_t completedSudokus = 0;
    std::vector<float> completedSudokusExperienceList;
    std::vector<RoadmapEventsYearData> roadmapEventsList;
    int32_t RoadmapStartYear = ROADMAP_START_YEAR;

  protected:
    void OnEnable() override { ResetData(); }

  private:
    // Repairs a loaded list: the authored entries that are missing, the simple entry, and the types of
    // the first five entries. True when the list changed.
    bool RepairStatisticsList();
    // Changes the entry, when there is one, and writes the file.
    void UpdateEntry(E_SudokuType p_type, E_SudokuDifficulty p_difficulty,
                     const std::function<void(StatisticsData&)>& p_change);
    // The entry of the week's event in the year's list, made when missing, with its two weeks set.
    // None, with a log line naming p_source, when the year lies outside the medal years (the start
    // year to the current UTC year) or the week is not one of 1 to 52.
    RoadmapEventMedalData* FindEventEntry(int32_t p_year, int32_t p_week, std::string_view p_source);
    RoadmapMedalYears MedalYears() { return {roadmapEventsList, RoadmapStartYear, "UserProgress"}; }
    // Every year's list, the latest event first; then the listeners are told and the file is written.
    void FinishMedalUpdate();

    int32_t _chapterProgressRewardTarget = CHAPTER_PROGRESS_TARGET;
    std::string _dailyStreakDate;
    std::vector<std::shared_ptr<StatisticsData>> _statisticsDataList;
    int32_t _totalCompletedGames = 0;
    int32_t _statsIndex = 0;
};

}  // namespace gridlark
