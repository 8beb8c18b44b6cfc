/*
 * Turns a server profile reply into the data a profile view shows for another player.
 * SetProfileData clears the store, reads the plain fields, fills the statistics entries by
 * position, hands the same entries to the shared statistics list for sorting, applies the roadmap
 * medals and raises the loaded event last, so listeners find the finished profile. The entries are
 * created once and from then on only reset and refilled, because the sorted list shares them.
 * Positions are relied on throughout: the daily challenge has to stay at index 4, where its
 * trophies are read and counted.
 */
#include "services/OtherUserProfileSO.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "foundation/DataManager.h"
#include "foundation/GameLocalDatabase.h"
#include "foundation/LocalizationManager.h"
#include "platform/core/Log.h"
#include "services/ProfileStatisticsListSO.h"
#include "services/ReplyFields.h"
#include "services/RoadmapMedalYears.h"
#include "services/UserProgressSO.h"

namespace gridlark {
namespace {

// Index of the daily challenge in statisticsDataList: the constructor puts the four difficulties
// at 0 to 3 and this entry right after them. Reordering the constructor means changing this too.
constexpr size_t kDailyChallengeEntry = 4;

// Accepts a text only if the whole of it is a number that fits: "05" gives 5, while "", "5a", "+5"
// and a number too large for 32 bits give nothing.
std::optional<int32_t> WholeNumber(std::string_view p_text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(p_text.data(), p_text.data() + p_text.size(), value);
    if (error != std::errc() || end != p_text.data() + p_text.size()) return std::nullopt;
    return value;
}

std::shared_ptr<StatisticsData> Entry(E_SudokuType p_type, E_SudokuDifficulty p_difficulty) {
    return std::make_shared<StatisticsData>(p_type, p_difficulty);
}

}  // namespace

// Fixes the order in which the server's statistics elements are matched to entries. The simple
// entry is not made here; ResetData adds it behind these five.
OtherUserProfileSO::OtherUserProfileSO() {
    for (E_SudokuDifficulty difficulty : {E_SudokuDifficulty::easy, E_SudokuDifficulty::medium,
                                          E_SudokuDifficulty::hard, E_SudokuDifficulty::expert})
        statisticsDataList.push_back(Entry(E_SudokuType::normal, difficulty));
    statisticsDataList.push_back(Entry(E_SudokuType::daily_challenges, E_SudokuDifficulty::daily_challenge));
}

void OtherUserProfileSO::ResetData() {
    username.clear();
    countryCode.clear();
    clubName.clear();
    experience = avatarId = avatarBackgroundId = clubId = clubEmblemIndex = clubIconIndex = 0;
    // The entries are reset in place and not replaced, since the sorted statistics list holds
    // pointers to the same objects.
    for (const std::shared_ptr<StatisticsData>& entry : statisticsDataList) entry->ResetData();
    trophiesEarnedList.clear();
    roadmapEventsList.clear();
    // The simple entry is appended on the first reset only; later resets find it, so the list
    // stays at six entries however often a profile is loaded.
    const bool hasSimple =
        std::any_of(statisticsDataList.begin(), statisticsDataList.end(),
                    [](const auto& p_e) { return p_e->sudokuDifficulty == E_SudokuDifficulty::simple; });
    if (!hasSimple) statisticsDataList.push_back(Entry(E_SudokuType::normal, E_SudokuDifficulty::simple));
}

void OtherUserProfileSO::SetProfileData(const platform::Json& p_data) {
    // Clearing first means a field missing from this reply cannot keep the value of the player
    // shown before.
    ResetData();
    if (!p_data.is_object()) {
        platform::Log::Warning(
            "[OtherUserProfileSO] A profile reply that is no object shows an empty profile");
        // The event is raised for a bad reply too, so a view waiting for the profile still gets
        // its answer.
        OnOtherUserProfileLoaded.Raise();
        return;
    }
    const GameLocalDatabase& art = *DataManager::GameLocalDatabase();
    username = PresentTextOf(p_data, "username").value_or("");
    // A missing avatar counts as 0, and Wrap brings the id into the range of the art this build
    // has. The background, club colour and club icon below are treated the same way.
    avatarId =
        GameLocalDatabase::Wrap(PresentIntegerOf(p_data, "avatar").value_or(0), art.AvatarsMaxAmount());
    avatarBackgroundId = GameLocalDatabase::Wrap(PresentIntegerOf(p_data, "avatar_background").value_or(0),
                                                 art.AvatarBackgroundsMaxAmount());
    const std::string country = PresentTextOf(p_data, "country").value_or("");
    // "XX" stands for no country and leaves the code empty, which HasPlayerCountry tests. Other
    // codes are lowered, "US" to "us", because CountryName builds the key "country_us" from them.
    if (country != "XX" && country != "xx") {
        for (char c : country) countryCode += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    experience = PresentIntegerOf(p_data, "experience").value_or(0);
    clubId = PresentIntegerOf(p_data, "club_id").value_or(0);
    clubName = PresentTextOf(p_data, "club_name").value_or("");
    clubEmblemIndex = GameLocalDatabase::Wrap(PresentIntegerOf(p_data, "club_color").value_or(0),
                                              art.ClubColorsMaxAmount());
    clubIconIndex =
        GameLocalDatabase::Wrap(PresentIntegerOf(p_data, "club_icon").value_or(0), art.ClubIconsMaxAmount());

    if (const platform::Json* statistics = PresentNodeOf(p_data, "statistics", true)) {
        // Elements are matched to entries by position. Elements beyond the six entries are
        // ignored, and entries beyond the reply's elements keep their reset values.
        const size_t count = std::min(statistics->size(), statisticsDataList.size());
        for (size_t i = 0; i < count; ++i) {
            const platform::Json& element = (*statistics)[i];
            if (!element.is_object()) {
                platform::Log::Warningf("[OtherUserProfileSO] Statistics element {} is no object; skipped",
                                        i);
                // Skipping leaves this entry reset but still uses up its position, so the elements
                // after it keep their own entries.
                continue;
            }
            StatisticsData& entry = *statisticsDataList[i];
            const std::string type = PresentTextOf(element, "type").value_or("");
            // The type sent only relabels the entry at this position and does not choose which
            // entry is filled. Any other text leaves the type alone.
            if (type == "normal") entry.sudokuType = E_SudokuType::normal;
            if (type == "daily_challenges") entry.sudokuType = E_SudokuType::daily_challenges;
            UserProgressSO::ReadServerStatistics(element, entry);
            if (i == kDailyChallengeEntry) {
                if (const platform::Json* trophies = PresentNodeOf(element, "trophies", true))
                    ReadTrophies(*trophies);
            }
        }
    }
    // Sorting comes after the types are set, since the list finds the daily challenge by its type.
    DataManager::OtherProfileStatistics()->SortStatisticsList(statisticsDataList);
    if (const platform::Json* medals = PresentNodeOf(p_data, "roadmap_medals", true))
        UpdateRoadmapMedalsFromServer(*medals);
    OnOtherUserProfileLoaded.Raise();
}

// Reads texts that begin with year and month, such as "2024-03", into one entry per year. Anything
// after a second dash is ignored, so "2024-03-15" also gives year 2024, month 3. A bad element is
// logged and skipped without stopping the rest.
void OtherUserProfileSO::ReadTrophies(const platform::Json& p_trophies) {
    for (const platform::Json& text : p_trophies) {
        // An element that is not a text becomes an empty one, which has no dash and so is rejected
        // by the same check as a malformed text.
        const std::string value = text.is_string() ? text.get<std::string>() : std::string();
        const size_t dash = value.find('-');
        const std::optional<int32_t> year =
            dash == std::string::npos ? std::nullopt : WholeNumber(std::string_view(value).substr(0, dash));
        const size_t end = value.find('-', dash + 1);
        // Evaluated only when a year was found, which implies a dash. Without a second dash the
        // length is far too large and substr cuts it at the end of the text.
        const std::optional<int32_t> month =
            year ? WholeNumber(std::string_view(value).substr(dash + 1, end - dash - 1)) : std::nullopt;
        if (!year || !month || *month < 1 || *month > 12) {
            platform::Log::Warningf(
                "[OtherUserProfileSO] A trophy that is no year and month is skipped: {:?}",
                value.substr(0, 40));
            continue;
        }
        auto it = std::find_if(trophiesEarnedList.begin(), trophiesEarnedList.end(),
                               [&](const TrophiesEarnedData& p_entry) { return p_entry.year == *year; });
        if (it == trophiesEarnedList.end())
            it = trophiesEarnedList.insert(trophiesEarnedList.end(), TrophiesEarnedData{*year, {}});
        // A month sent twice is kept once.
        if (std::find(it->monthsList.begin(), it->monthsList.end(), *month) == it->monthsList.end())
            it->monthsList.push_back(*month);
    }
}

void OtherUserProfileSO::UpdateRoadmapMedalsFromServer(const platform::Json& p_medals) {
    RoadmapMedalYears years{roadmapEventsList, RoadmapStartYear, "OtherUserProfileSO"};
    years.ApplyServerMedals(p_medals);
    // Sorted after the medals are applied, so that years brought in by this reply are ordered as
    // well.
    years.SortLatestFirst();
}

std::string OtherUserProfileSO::CountryName() const {
    return LocalizationManager::GetKeyValue("country_" + countryCode);
}

// Takes the server's trophy counter from the daily-challenge entry; it is not counted from
// trophiesEarnedList, so the two may differ.
int32_t OtherUserProfileSO::TrophiesEarned() const {
    return statisticsDataList.size() > kDailyChallengeEntry
               ? statisticsDataList[kDailyChallengeEntry]->trophiesWon
               : 0;
}

// Compares year and month only, so each day of a month gives the same answer.
bool OtherUserProfileSO::IsMonthCompleted(platform::DateTime p_date) const {
    return std::any_of(
        trophiesEarnedList.begin(), trophiesEarnedList.end(), [&](const TrophiesEarnedData& p_e) {
            return p_e.year == p_date.Year() && std::find(p_e.monthsList.begin(), p_e.monthsList.end(),
                                                          p_date.Month()) != p_e.monthsList.end();
        });
}

float OtherUserProfileSO::GetWinRate(int32_t p_position) const {
    return DataManager::OtherProfileStatistics()->GetWinRate(p_position);
}

// The difficulty's numeric value is used directly as a position in the sorted list, so the enum's
// order and the list's order must agree. The reference returned is to texts that the next request
// overwrites.
const StatisticsInfo& OtherUserProfileSO::GetStatisticsInfo(E_SudokuDifficulty p_difficulty) {
    return DataManager::OtherProfileStatistics()->GetStatisticsInfo(static_cast<int32_t>(p_difficulty));
}

}  // namespace gridlark
