#pragma once
// The four rankings (this month and all time, the whole world and the player's country), the player's
// experience of the current UTC month and the leaderboards screen's last choice. The server's rankings
// arrive with the leaderboards reply; between replies every solved board moves the player's own rows
// locally, so the screen shows the progress at once, also offline. Saved after every change.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"
#include "platform/core/DateTime.h"
#include "platform/core/Event.h"
#include "social/RankingUser.h"

namespace gridlark {

class LeaderboardsDataSO final : public platform::DataAsset, public IDataContainer {
  public:
    // A server reply has been stored.
    platform::Event<> OnLeaderboardsUpdate;

    GRIDLARK_SERIALIZABLE(LeaderboardsDataSO)
    void Fields(auto& v) {
        v("_monthExperience", _monthExperience);
        v("_monthExperienceSavedDate", _monthExperienceSavedDate);
        v("_leaderboardTimeType", _leaderboardTimeType);
        v("_leaderboardRegionType", _leaderboardRegionType);
        v("monthWorld", monthWorld);
        v("monthCountry", monthCountry);
        v("allTimeWorld", allTimeWorld);
        v("allTimeCountry", allTimeCountry);
    }
    // Empties the rankings and the month total; the screen's choice stays.
    void ResetData() override;

    // The leaderboards reply: country, the month total (stamped with the current UTC month, so that the
    // next win adds to it) and the four lists as the server ranked them. Without a month total the
    // player is added below each month list. Hostile rows are read safely: a row that is no object is
    // logged and skipped, art ids are brought into the art tables.
    void UpdateLeaderboardsFromServer(const platform::Json& p_Data);
    // A board solved for the first time: the month total starts again in a new UTC month, then the own
    // rows move to their new places. Saved.
    void ModifyEarnedExperience(int32_t p_Amount);
    // Each empty list gets an own row; an own row made before registration takes the player's id.
    void CreateUserLeaderboardRank();
    // The own rows take the current name and experience and every list is ranked again.
    void UpdateLocalLeaderboardsData();
    void ChangeLeaderboardTimeType(E_LeaderboardTimeType p_LeaderboardTimeType);
    void ChangeLeaderboardRegionType(E_LeaderboardRegionType p_LeaderboardRegionType);

    E_LeaderboardTimeType LeaderboardTimeType() const { return _leaderboardTimeType; }
    E_LeaderboardRegionType LeaderboardRegionType() const { return _leaderboardRegionType; }
    int32_t MonthExperience() const { return _monthExperience; }
    int32_t AllTimeExperience() const;
    platform::DateTime MonthExperienceSavedDate() const;
    void SetMonthExperienceSavedDate(platform::DateTime p_date);
    const std::string& CountryCode() const { return _countryCode; }
    void SetCountryCode(const std::string& p_code) { _countryCode = p_code; }
    // The ranking of a choice of time span and region.
    std::vector<RankingUser>& Ranking(E_LeaderboardTimeType p_time, E_LeaderboardRegionType p_region);

    std::vector<RankingUser> monthWorld;
    std::vector<RankingUser> monthCountry;
    std::vector<RankingUser> allTimeWorld;
    std::vector<RankingUser> allTimeCountry;

  protected:
    void OnEnable() override;

  private:
    RankingUser OwnRow(int32_t p_position) const;
    void Rerank(std::vector<RankingUser>& io_list, int32_t p_experience) const;

    int32_t _monthExperience = 0;
    std::string _monthExperienceSavedDate;
    E_LeaderboardTimeType _leaderboardTimeType = E_LeaderboardTimeType::thisMonth;
    E_LeaderboardRegionType _leaderboardRegionType = E_LeaderboardRegionType::region;
    std::string _countryCode;
};

}  // namespace gridlark
