/*
 * Turns the server's ranking reply into four stored lists and, between replies, re-sorts the
 * player's own rows as experience is earned. A reply replaces the lists as the server ranked them.
 * ModifyEarnedExperience changes the month total and then ranks the lists anew through
 * CreateUserLeaderboardRank and Rerank, in that order, because Rerank only moves a row that
 * already exists. The month total belongs to the UTC month of its saved date, so both are replaced
 * together when a new month begins. The all-time total is not kept here but read from the
 * inventory.
 */
#include "social/LeaderboardsDataSO.h"

#include <algorithm>
#include <array>

#include "foundation/DataManager.h"
#include "foundation/DateTimeUtils.h"
#include "foundation/GameLocalDatabase.h"
#include "foundation/LocalizationManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "services/ReplyFields.h"
#include "services/UserDataSO.h"
#include "services/UserInventorySO.h"
#include "services/UserProfileSO.h"

namespace gridlark {
namespace {

using platform::Json;

// A missing field falls back to 0 or an empty text, so an incomplete row still gives an entry.
// Position 0 then means that no place was sent.
RankingUser ReadRow(const Json& p_row) {
    const GameLocalDatabase& art = *DataManager::GameLocalDatabase();
    RankingUser row;
    row.userId = PresentIntegerOf(p_row, "user_id").value_or(0);
    row.username = PresentTextOf(p_row, "username").value_or("");
    row.avatar =
        GameLocalDatabase::Wrap(PresentIntegerOf(p_row, "avatar").value_or(0), art.AvatarsMaxAmount());
    row.avatarBackground = GameLocalDatabase::Wrap(PresentIntegerOf(p_row, "avatar_background").value_or(0),
                                                   art.AvatarBackgroundsMaxAmount());
    row.avatarUrl = PresentTextOf(p_row, "avatar_url").value_or("");
    row.experience = PresentIntegerOf(p_row, "experience").value_or(0);
    row.position = PresentIntegerOf(p_row, "position").value_or(0);
    row.isSelf = PresentIntegerOf(p_row, "is_self").value_or(0) == 1;
    return row;
}

// The old rows go first, so a reply without this list leaves it empty instead of keeping the
// former ranking.
void ReadRows(const Json& p_Data, const char* p_key, std::vector<RankingUser>& o_list) {
    o_list.clear();
    const Json* rows = PresentNodeOf(p_Data, p_key, true);
    if (!rows) return;
    for (const Json& row : *rows) {
        if (row.is_object()) {
            o_list.push_back(ReadRow(row));
        } else {
            platform::Log::Warningf("[Leaderboards] A row of {} is {} instead of a player: skipped", p_key,
                                    row.type_name());
        }
    }
}

}  // namespace

void LeaderboardsDataSO::OnEnable() {
    ResetData();
    _countryCode = LocalizationManager::DeviceCountryISOCode();
}

void LeaderboardsDataSO::ResetData() {
    monthWorld.clear();
    monthCountry.clear();
    allTimeWorld.clear();
    allTimeCountry.clear();
    _monthExperience = 0;
    // The earliest date matches no current month, so the next win starts a new total instead of
    // adding to an old one.
    SetMonthExperienceSavedDate(platform::DateTime::MinValue());
}

int32_t LeaderboardsDataSO::AllTimeExperience() const { return DataManager::UserInventory()->Experience(); }

platform::DateTime LeaderboardsDataSO::MonthExperienceSavedDate() const {
    return DateTimeUtils::StringToDateOrMin(_monthExperienceSavedDate, "[Leaderboards] month total's date");
}

void LeaderboardsDataSO::SetMonthExperienceSavedDate(platform::DateTime p_date) {
    _monthExperienceSavedDate = DateTimeUtils::DateToString(p_date);
}

std::vector<RankingUser>& LeaderboardsDataSO::Ranking(E_LeaderboardTimeType p_time,
                                                      E_LeaderboardRegionType p_region) {
    const bool world = p_region == E_LeaderboardRegionType::world;
    if (p_time == E_LeaderboardTimeType::allTime) return world ? allTimeWorld : allTimeCountry;
    return world ? monthWorld : monthCountry;
}

void LeaderboardsDataSO::UpdateLeaderboardsFromServer(const Json& p_Data) {
    if (!p_Data.is_object()) {
        platform::Log::Warningf(
            "[Leaderboards] The rankings are {} instead of an object: the stored ones stay",
            p_Data.type_name());
        return;
    }
    _countryCode = PresentTextOf(p_Data, "country").value_or("");
    _monthExperience = std::max(0, PresentIntegerOf(p_Data, "month_experience").value_or(0));
    // The server's total is this month's: a later win of the same month adds to it.
    SetMonthExperienceSavedDate(platform::Time::UtcNow());
    ReadRows(p_Data, "month_world", monthWorld);
    ReadRows(p_Data, "month_country", monthCountry);
    ReadRows(p_Data, "alltime_world", allTimeWorld);
    ReadRows(p_Data, "alltime_country", allTimeCountry);
    if (_monthExperience == 0) {
        // The place is the size before the row is added, plus one: below 100 rows the player
        // stands at 101, in an empty list at 1.
        monthWorld.push_back(OwnRow(static_cast<int32_t>(monthWorld.size()) + 1));
        monthCountry.push_back(OwnRow(static_cast<int32_t>(monthCountry.size()) + 1));
    }
    // Raised after the four lists are filled, since a listener such as the leaderboards screen
    // reads them at once.
    OnLeaderboardsUpdate.Raise();
    SaveData();
}

void LeaderboardsDataSO::ModifyEarnedExperience(int32_t p_Amount) {
    const platform::DateTime now = platform::Time::UtcNow();
    const platform::DateTime saved = MonthExperienceSavedDate();
    if (saved.Year() == now.Year() && saved.Month() == now.Month()) {
        // Summed in 64 bits and then clamped: 2147483600 plus 100 stays at 2147483647 instead of
        // overflowing, and a negative amount can't take the total below 0.
        _monthExperience =
            static_cast<int32_t>(std::clamp<int64_t>(int64_t{_monthExperience} + p_Amount, 0, INT32_MAX));
    } else {
        // The old month's total is dropped: the amount itself becomes the new one, stamped with
        // this month.
        _monthExperience = std::max(0, p_Amount);
        SetMonthExperienceSavedDate(now);
    }
    UpdateLocalLeaderboardsData();
    SaveData();
}

// The experience isn't set here; Rerank writes it when the lists are next ranked.
RankingUser LeaderboardsDataSO::OwnRow(int32_t p_position) const {
    const UserProfileSO& profile = *DataManager::UserProfile();
    RankingUser row;
    row.userId = DataManager::UserData()->userId;
    row.username = profile.username;
    row.avatar = profile.avatarId;
    row.avatarBackground = profile.avatarBackgroundId;
    row.position = p_position;
    row.isSelf = true;
    return row;
}

void LeaderboardsDataSO::CreateUserLeaderboardRank() {
    const int32_t userId = DataManager::UserData()->userId;
    for (std::vector<RankingUser>* list : {&monthWorld, &monthCountry, &allTimeWorld, &allTimeCountry}) {
        if (list->empty()) list->push_back(OwnRow(1));
        const auto unnamed = std::find_if(list->begin(), list->end(),
                                          [](const RankingUser& p_row) { return p_row.userId == 0; });
        // Id 0 marks a row made while the player had no id yet. It must take the real one, or
        // Rerank, which searches by id, would not find it.
        if (unnamed != list->end()) unnamed->userId = userId;
    }
}

void LeaderboardsDataSO::Rerank(std::vector<RankingUser>& io_list, int32_t p_experience) const {
    const int32_t userId = DataManager::UserData()->userId;
    const auto own = std::find_if(io_list.begin(), io_list.end(),
                                  [userId](const RankingUser& p_row) { return p_row.userId == userId; });
    if (own == io_list.end()) return;
    own->username = DataManager::UserProfile()->username;
    own->experience = p_experience;
    // Stable, so players with equal experience keep their order: with 50, 40 and the own row at
    // 40, the own row stays third until it has more than 40.
    std::stable_sort(io_list.begin(), io_list.end(), [](const RankingUser& p_a, const RankingUser& p_b) {
        return p_a.experience > p_b.experience;
    });
    for (size_t i = 0; i < io_list.size(); ++i) io_list[i].position = static_cast<int32_t>(i) + 1;
}

void LeaderboardsDataSO::UpdateLocalLeaderboardsData() {
    CreateUserLeaderboardRank();
    Rerank(monthWorld, _monthExperience);
    Rerank(monthCountry, _monthExperience);
    // Read from the inventory at this moment, so a win has to be booked there before the lists are
    // ranked.
    Rerank(allTimeWorld, AllTimeExperience());
    Rerank(allTimeCountry, AllTimeExperience());
}

void LeaderboardsDataSO::ChangeLeaderboardTimeType(E_LeaderboardTimeType p_LeaderboardTimeType) {
    _leaderboardTimeType = p_LeaderboardTimeType;
    SaveData();
}

void LeaderboardsDataSO::ChangeLeaderboardRegionType(E_LeaderboardRegionType p_LeaderboardRegionType) {
    _leaderboardRegionType = p_LeaderboardRegionType;
    SaveData();
}

}  // namespace gridlark
