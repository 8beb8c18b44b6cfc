#pragma once
// Another player's profile as the server sent it: looks, club, statistics per difficulty, the months
// with a daily-challenge trophy and the roadmap medals by year. In memory only; every reply replaces it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/E_SudokuDifficulty.h"
#include "foundation/RoadmapEventsYearData.h"
#include "platform/core/DataAsset.h"
#include "platform/core/DateTime.h"
#include "platform/core/Event.h"
#include "platform/storage/JsonFields.h"
#include "services/StatisticsData.h"

namespace gridlark {

struct StatisticsInfo;

struct TrophiesEarnedData {
    int32_t year = 0;
    std::vector<int32_t> monthsList;  // months 1 to 12, in the order received
};

class OtherUserProfileSO final : public platform::DataAsset {
  public:
    static constexpr int32_t ROADMAP_START_YEAR = 2023;
    platform::Event<> OnOtherUserProfileLoaded;

    OtherUserProfileSO();

    // The player whose profile was asked for last.
    int32_t userId = 0;
    std::string username;
    std::string countryCode;  // lower case; empty for none
    int32_t experience = 0;
    int32_t avatarId = 0;
    int32_t avatarBackgroundId = 0;
    std::string clubName;
    int32_t clubId = 0;  // 0 or below: no club
    int32_t clubEmblemIndex = 0;
    int32_t clubIconIndex = 0;
    // Easy, medium, hard, expert, the daily challenge, then simple.
    std::vector<std::shared_ptr<StatisticsData>> statisticsDataList;
    std::vector<TrophiesEarnedData> trophiesEarnedList;
    std::vector<RoadmapEventsYearData> roadmapEventsList;
    int32_t RoadmapStartYear = ROADMAP_START_YEAR;

    // Fills the store from a "player_profile" reply and announces it. Values of the wrong form are
    // logged and left at their cleared value; art ids are reduced into their tables.
    void SetProfileData(const platform::Json& p_data);
    void ResetData();
    void UpdateRoadmapMedalsFromServer(const platform::Json& p_medals);

    bool HasPlayerCountry() const { return !countryCode.empty(); }
    std::string CountryName() const;
    int32_t TrophiesEarned() const;
    bool HasAnyTrophy() const { return TrophiesEarned() > 0; }
    bool HasAnyRoadmapMedal() const { return !roadmapEventsList.empty(); }
    bool HasAnyAward() const { return HasAnyTrophy() || HasAnyRoadmapMedal(); }
    bool HasSimpleSudokuStatistics() const { return statisticsDataList.size() > 5; }
    bool IsMonthCompleted(platform::DateTime p_date) const;
    float GetWinRate(int32_t p_position) const;
    const StatisticsInfo& GetStatisticsInfo(E_SudokuDifficulty p_difficulty);

  protected:
    void OnEnable() override { ResetData(); }

  private:
    void ReadTrophies(const platform::Json& p_trophies);
};

}  // namespace gridlark
