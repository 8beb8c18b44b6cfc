/*
 * Keeps game statistics per difficulty, the current chapter of won games with its reward, and the
 * lifetime total. Finished games reach an entry through FindStatistics, mostly by way of
 * UpdateEntry, which then saves; AddGameWon also feeds the chapter and the total. Server replies
 * overwrite the same entries. LoadData repairs the list before handing it to the profile
 * statistics, because the lookups rely on one entry per difficulty. Each lookup also writes
 * _statsIndex, so even queries such as TrophiesEarned change the object.
 */
#include "services/UserProgressSO.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "foundation/DataManager.h"
#include "foundation/DateTimeUtils.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "services/AnalyticsManager.h"
#include "services/AttributionManager.h"
#include "services/ProfileStatisticsListSO.h"
#include "services/ReplyFields.h"
#include "services/UserDataAPI.h"
#include "services/UserProfileSO.h"

namespace gridlark {
namespace {

// The entries every player has, in the order of the statistics list as authored.
std::vector<StatisticsData> AuthoredEntries() {
    // The simple difficulty is not among them; RepairStatisticsList appends it after a load.
    return {{E_SudokuType::normal, E_SudokuDifficulty::easy},
            {E_SudokuType::normal, E_SudokuDifficulty::medium},
            {E_SudokuType::normal, E_SudokuDifficulty::hard},
            {E_SudokuType::normal, E_SudokuDifficulty::expert},
            {E_SudokuType::daily_challenges, E_SudokuDifficulty::daily_challenge}};
}
// Must equal the number of entries in AuthoredEntries: the repair uses it to detect a short list
// and to limit its correction of types.
constexpr size_t AUTHORED_COUNT = 5;

// A number of the server's reply: a JSON number or a decimal text; 0 when missing, unreadable or not finite.
double NumberOf(const platform::Json& p_object, const char* p_key) {
    auto it = p_object.find(p_key);
    if (it == p_object.end()) return 0;
    double value = 0;
    if (it->is_number()) {
        value = it->get<double>();
    } else if (it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        // Reads the longest numeric start of the text, whatever the locale: "12abc" gives 12. On
        // failure, such as "abc" or a leading space, value keeps its 0.
        std::from_chars(text.data(), text.data() + text.size(), value);
    }
    // Texts such as "inf" and "nan" do parse, and they must not reach the integer conversion in
    // IntOf.
    return std::isfinite(value) ? value : 0;
}

// A whole number of the server's reply: the number without its fraction, saturated at the 32-bit range.
int32_t IntOf(const platform::Json& p_object, const char* p_key) {
    // 3.9 becomes 3, -3.9 becomes -3 and 5000000000 becomes 2147483647. The clamp must come before
    // the cast, which is undefined outside the 32-bit range.
    return static_cast<int32_t>(std::clamp<double>(
        NumberOf(p_object, p_key), std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

// Gives a new store its entries before any file is read, so lookups work at once. Each store owns
// its own copies.
UserProgressSO::UserProgressSO() {
    for (const StatisticsData& entry : AuthoredEntries())
        _statisticsDataList.push_back(std::make_shared<StatisticsData>(entry));
}

// Daily challenges are matched by type alone and other games by difficulty alone, so the argument
// that does not decide is ignored. The first match wins. The result, -1 for none, is also left in
// _statsIndex.
int32_t UserProgressSO::GetStatisticsLocalIndex(E_SudokuType p_type, E_SudokuDifficulty p_difficulty) {
    auto matches = [&](const std::shared_ptr<StatisticsData>& p_entry) {
        if (!p_entry) return false;
        return p_type == E_SudokuType::daily_challenges
                   ? p_entry->sudokuType == E_SudokuType::daily_challenges
                   : p_entry->sudokuDifficulty == p_difficulty;
    };
    auto it = std::find_if(_statisticsDataList.begin(), _statisticsDataList.end(), matches);
    _statsIndex =
        it == _statisticsDataList.end() ? -1 : static_cast<int32_t>(it - _statisticsDataList.begin());
    return _statsIndex;
}

// The pointer is borrowed from the list, and it stays valid when the list grows, because the
// vector holds shared pointers. Callers must handle null.
StatisticsData* UserProgressSO::FindStatistics(E_SudokuType p_type, E_SudokuDifficulty p_difficulty) {
    const int32_t index = GetStatisticsLocalIndex(p_type, p_difficulty);
    if (index < 0) {
        platform::Log::Warningf("[UserProgress] No statistics entry for type {} and difficulty {}",
                                static_cast<int32_t>(p_type), static_cast<int32_t>(p_difficulty));
        return nullptr;
    }
    return _statisticsDataList[static_cast<size_t>(index)].get();
}

// Runs p_change at once on the matching entry, if there is one, and saves in either case. Members
// set just before the call, as in AddDaysStreak, are therefore written too.
void UserProgressSO::UpdateEntry(E_SudokuType p_type, E_SudokuDifficulty p_difficulty,
                                 const std::function<void(StatisticsData&)>& p_change) {
    if (StatisticsData* entry = FindStatistics(p_type, p_difficulty)) p_change(*entry);
    SaveData();
}

void UserProgressSO::AddGameStarted(E_SudokuType p_type, E_SudokuDifficulty p_difficulty) {
    UpdateEntry(p_type, p_difficulty, [](StatisticsData& p_entry) { ++p_entry.gamesStarted; });
}

void UserProgressSO::AddNewScore(E_SudokuType p_type, E_SudokuDifficulty p_difficulty, int32_t p_experience) {
    UpdateEntry(p_type, p_difficulty, [p_experience](StatisticsData& p_entry) {
        p_entry.lastScore = p_experience;
        p_entry.isNewHighScore = false;
        // An equal score is no new high score: after a best of 500, another 500 leaves the flag
        // false and 501 sets it. A first score of 0 does not set it either.
        if (p_entry.bestScore < p_entry.lastScore) {
            p_entry.bestScore = p_entry.lastScore;
            p_entry.isNewHighScore = true;
        }
    });
}

void UserProgressSO::AddNewTime(E_SudokuType p_type, E_SudokuDifficulty p_difficulty, int32_t p_seconds) {
    UpdateEntry(p_type, p_difficulty, [p_seconds](StatisticsData& p_entry) {
        p_entry.lastTime = p_seconds;
        // A moving average, not the mean of all games: 0 means no game yet, then each new time
        // weighs one half. Times of 100, 60 and 40 give 100, 80 and 60. The 64-bit sum cannot
        // overflow.
        p_entry.averageTime = p_entry.averageTime == 0
                                  ? p_seconds
                                  : static_cast<int32_t>((int64_t{p_seconds} + p_entry.averageTime) / 2);
        p_entry.isNewBestTime = false;
        // A bestTime of 0 stands for no time yet, so the first time is always a new best.
        if (p_entry.lastTime < p_entry.bestTime || p_entry.bestTime == 0) {
            p_entry.bestTime = p_entry.lastTime;
            p_entry.isNewBestTime = true;
        }
    });
}

// Records a won game in three places: the chapter, the lifetime total and the entry's win counts.
// A missing entry skips just the last of these. Score, time and mistake-free wins have methods of
// their own.
void UserProgressSO::AddGameWon(E_SudokuType p_type, E_SudokuDifficulty p_difficulty,
                                int32_t p_earnedExperience) {
    StatisticsData* entry = FindStatistics(p_type, p_difficulty);
    if (p_type != E_SudokuType::daily_challenges) {
        OnHabitDifficultyWon.Raise(p_difficulty);
    }
    ++completedSudokus;
    // One element per won game, in step with completedSudokus. The reward uses both the number of
    // elements and their average.
    completedSudokusExperienceList.push_back(static_cast<float>(p_earnedExperience));
    ++_totalCompletedGames;
    if (entry) {
        ++entry->gamesWon;
        ++entry->currentWinStreak;
        // Must follow the increment above, so that a streak that sets a record counts this game.
        entry->bestWinStreak = std::max(entry->bestWinStreak, entry->currentWinStreak);
    }
    AnalyticsManager::LogCompletedPuzzle();
    AttributionManager::LogCompletedPuzzle();
    // Logged when a win brings the total to exactly 5, so later wins do not repeat it.
    if (_totalCompletedGames == 5) {
        AnalyticsManager::LogCompletedPuzzlesAchievement();
        AttributionManager::LogCompletedPuzzlesAchievement();
    }
    SaveData();
    // Raised after the save, when the total and the entry are both up to date.
    OnTotalCompletedGamesChanged.Raise();
}

void UserProgressSO::AddGameWonWithoutMistakes(E_SudokuType p_type, E_SudokuDifficulty p_difficulty) {
    UpdateEntry(p_type, p_difficulty, [](StatisticsData& p_entry) { ++p_entry.winsWithoutMistakes; });
}

// bestWinStreak keeps its record.
void UserProgressSO::ResetWinStreak(E_SudokuType p_type, E_SudokuDifficulty p_difficulty) {
    UpdateEntry(p_type, p_difficulty, [](StatisticsData& p_entry) { p_entry.currentWinStreak = 0; });
}

void UserProgressSO::AddNewTrophy() {
    UpdateEntry(E_SudokuType::daily_challenges, E_SudokuDifficulty::daily_challenge,
                [](StatisticsData& p_entry) { ++p_entry.trophiesWon; });
}

// Sets the date without touching the daysStreak count.
void UserProgressSO::SetInitialDayStreakDate(platform::DateTime p_date) {
    SetDailyStreakDate(p_date);
    SaveData();
}

void UserProgressSO::AddDaysStreak() {
    // SetDailyStreakDate does not save by itself; the UpdateEntry below writes the date and the
    // count together.
    SetDailyStreakDate(platform::Time::Now());
    UpdateEntry(E_SudokuType::daily_challenges, E_SudokuDifficulty::daily_challenge,
                [](StatisticsData& p_entry) { ++p_entry.daysStreak; });
}

// The stored streak date stays as it is.
void UserProgressSO::ResetDaysStreak() {
    UpdateEntry(E_SudokuType::daily_challenges, E_SudokuDifficulty::daily_challenge,
                [](StatisticsData& p_entry) { p_entry.daysStreak = 0; });
}

// Starts a new chapter. The lifetime total and the statistics entries are not affected.
void UserProgressSO::ResetCompletedSudokusData() {
    completedSudokus = 0;
    _chapterProgressRewardTarget = CHAPTER_PROGRESS_TARGET;
    completedSudokusExperienceList.clear();
    SaveData();
}

// The server is told the difficulty even when no local entry matched.
void UserProgressSO::ResetStatisticsData(E_SudokuType p_type, E_SudokuDifficulty p_difficulty) {
    if (StatisticsData* entry = FindStatistics(p_type, p_difficulty)) entry->ResetData();
    UserDataAPI::StatisticsReset(p_difficulty);
    SaveData();
}

// A missing key among the first seven sets its field to 0, while the last two are overwritten only
// when sent. The scores and lastTime are not read from the reply, so they keep their local values.
void UserProgressSO::ReadServerStatistics(const platform::Json& p_element, StatisticsData& o_entry) {
    o_entry.gamesStarted = IntOf(p_element, "games_started");
    o_entry.gamesWon = IntOf(p_element, "games_won");
    o_entry.winsWithoutMistakes = IntOf(p_element, "games_won_perfect");
    o_entry.bestTime = IntOf(p_element, "best_time");
    o_entry.averageTime = IntOf(p_element, "average_time");
    o_entry.currentWinStreak = IntOf(p_element, "current_streak");
    o_entry.bestWinStreak = IntOf(p_element, "best_streak");
    if (p_element.contains("trophies_won")) o_entry.trophiesWon = IntOf(p_element, "trophies_won");
    if (p_element.contains("days_streak")) o_entry.daysStreak = IntOf(p_element, "days_streak");
}

void UserProgressSO::UpdateStatisticsFromServer(const platform::Json& p_statistics) {
    // The total is built again from the gamesWon of the elements read below, not added to the old
    // value.
    _totalCompletedGames = 0;
    if (p_statistics.is_array()) {
        for (const platform::Json& element : p_statistics) {
            if (!element.is_object()) {
                platform::Log::Warning(
                    "[UserProgress] A server statistics element that is no object is skipped");
                continue;
            }
            // A missing type, or any other text, counts as normal.
            const auto type = PresentTextOf(element, "type") == "daily_challenges"
                                  ? E_SudokuType::daily_challenges
                                  : E_SudokuType::normal;
            // The server's numbers are one above the enum: a sent 3 becomes the value 2. For daily
            // challenges the lookup goes by type and ignores this number.
            const auto difficulty = static_cast<E_SudokuDifficulty>(IntOf(element, "difficulty") - 1);
            StatisticsData* entry = FindStatistics(type, difficulty);
            if (!entry) continue;
            ReadServerStatistics(element, *entry);
            // Added in 64 bits and then capped, so large counts saturate instead of wrapping.
            _totalCompletedGames = static_cast<int32_t>(std::min<int64_t>(
                int64_t{_totalCompletedGames} + entry->gamesWon, std::numeric_limits<int32_t>::max()));
        }
    } else {
        platform::Log::Warning("[UserProgress] Server statistics that are no list are ignored");
    }
    // The profile's list is refreshed before the events, so that a listener that reads it finds
    // the new figures.
    UpdateProfileStatisticsList();
    OnStatisticsUpdate.Raise();
    SaveData();
    OnTotalCompletedGamesChanged.Raise();
}

void UserProgressSO::UpdateDataOnRecover(const platform::Json& p_rewardInfo) {
    const int32_t sent = p_rewardInfo.is_object() ? IntOf(p_rewardInfo, "games") : 0;
    // A chapter holds no more games than its target: a larger or negative count is no chapter of ours,
    // and one entry per game would be taken from it.
    const int32_t games = std::max(0, std::min(sent, _chapterProgressRewardTarget));
    if (games != sent)
        platform::Log::Warningf("[UserProgressSO] A recovered chapter of {} games is taken as {}", sent,
                                games);
    const auto experience =
        p_rewardInfo.is_object() ? static_cast<float>(NumberOf(p_rewardInfo, "experience")) : 0.0f;
    completedSudokus = games;
    // The sum sent for the chapter is spread evenly: 300 experience over 3 games adds three
    // elements of 100. With 0 games the loop does not run, so nothing is divided by 0.
    for (int32_t i = 0; i < games; ++i)
        completedSudokusExperienceList.push_back(experience / static_cast<float>(games));
    SaveData();
}

// Takes the count as given and does not log the achievement that AddGameWon reports.
void UserProgressSO::SetRecoveredTotalGames(int32_t p_count) {
    _totalCompletedGames = p_count;
    SaveData();
    OnTotalCompletedGamesChanged.Raise();
}

void UserProgressSO::UpdateProfileStatisticsList() {
    DataManager::UserProfileStatistics()->SortStatisticsList(_statisticsDataList);
}

bool UserProgressSO::IsANewHighScore(E_SudokuType p_type, E_SudokuDifficulty p_difficulty) {
    const StatisticsData* entry = FindStatistics(p_type, p_difficulty);
    // The flag describes the latest AddNewScore for this entry, so read it before the next one.
    // Without an entry the answer is false.
    return entry && entry->isNewHighScore;
}

bool UserProgressSO::IsANewBestTime(E_SudokuType p_type, E_SudokuDifficulty p_difficulty) {
    const StatisticsData* entry = FindStatistics(p_type, p_difficulty);
    return entry && entry->isNewBestTime;
}

// Trophies are kept on the daily challenge entry, where AddNewTrophy counts them; without that
// entry the answer is 0.
int32_t UserProgressSO::TrophiesEarned() {
    const StatisticsData* entry =
        FindStatistics(E_SudokuType::daily_challenges, E_SudokuDifficulty::daily_challenge);
    return entry ? entry->trophiesWon : 0;
}

platform::DateTime UserProgressSO::DailyStreakDate() const {
    return DateTimeUtils::StringToDateOrMin(_dailyStreakDate, "UserProgressSO._dailyStreakDate");
}

// Changes the member only; the caller has to save.
void UserProgressSO::SetDailyStreakDate(platform::DateTime p_date) {
    _dailyStreakDate = DateTimeUtils::DateToString(p_date);
}

bool UserProgressSO::HasCompletedChapterProgressGames() const {
    // Past the target (a file written so) still pays the chapter, and a chapter needs one won game.
    return completedSudokus > 0 && completedSudokus >= _chapterProgressRewardTarget;
}

// Grows with the number of won games in the chapter and is 0 for an empty list.
float UserProgressSO::ChapterProgressBaseReward() const {
    return static_cast<float>(completedSudokusExperienceList.size()) * CHAPTER_PROGRESS_BASE_REWARD;
}

// The reward is the base for the number of games plus the average experience per game, rounded
// down once at the end.
int32_t UserProgressSO::CompletedSudokusRewardValue() const {
    const size_t n = completedSudokusExperienceList.size();
    // Avoids the division by 0 below.
    if (n == 0) return 0;
    float sum = 0;
    // Fractions are dropped per game before averaging: 10.9 and 21.2 count as 10 + 21, which gives
    // an average of 15.5.
    for (float experience : completedSudokusExperienceList) sum += std::trunc(experience);
    const double reward =
        std::floor(double{ChapterProgressBaseReward()} + double{sum / static_cast<float>(n)});
    // Limits the reward to 0 and above and to the 32-bit maximum before the cast.
    return static_cast<int32_t>(std::clamp<double>(reward, 0, std::numeric_limits<int32_t>::max()));
}

float UserProgressSO::TotalAverageGamesLifeTime() const {
    const float days = std::max(DataManager::UserProfile()->PlayingSinceDays(), 1.0f);
    // At least 2 games a day are reported, so a new or rarely active player does not get 0 or 1.
    const float average = std::max(static_cast<float>(_totalCompletedGames) / days, 2.0f);
    // 25 games in 10 days are 2.5 and give 2; 35 games are 3.5 and give 4.
    return std::nearbyint(average);  // halves to the even neighbour
}

void UserProgressSO::ResetData() {
    completedSudokus = 0;
    completedSudokusExperienceList.clear();
    // Entries are cleared in place, not replaced, so other holders of the shared pointers see the
    // reset too.
    for (auto& entry : _statisticsDataList) {
        if (entry) entry->ResetData();
    }
    SetDailyStreakDate(platform::DateTime::MinValue());
    _totalCompletedGames = 0;
    roadmapEventsList.clear();
    _chapterProgressRewardTarget = CHAPTER_PROGRESS_TARGET;
}

// Brings a loaded list into the shape the lookups need and returns true when it changed something,
// which tells LoadData to save. The order matters: missing entries first, then the simple
// difficulty, then the types.
bool UserProgressSO::RepairStatisticsList() {
    bool changed = false;
    // A short list first gets the authored entries it lacks, so that the type repair below and every
    // lookup find their entries.
    if (_statisticsDataList.size() < AUTHORED_COUNT) {
        for (const StatisticsData& authored : AuthoredEntries()) {
            // An entry that is already found is kept with its figures, so only gaps are filled.
            // Additions go to the end of the list.
            if (GetStatisticsLocalIndex(authored.sudokuType, authored.sudokuDifficulty) >= 0) continue;
            _statisticsDataList.push_back(std::make_shared<StatisticsData>(authored));
            changed = true;
        }
    }
    const bool hasSimple = std::any_of(_statisticsDataList.begin(), _statisticsDataList.end(),
                                       [](const std::shared_ptr<StatisticsData>& p_entry) {
                                           return p_entry->sudokuDifficulty == E_SudokuDifficulty::simple;
                                       });
    // Checked for lists of any length, since the authored entries never include this difficulty.
    if (!hasSimple) {
        _statisticsDataList.push_back(
            std::make_shared<StatisticsData>(E_SudokuType::normal, E_SudokuDifficulty::simple));
        changed = true;
    }
    // Lists of old versions have wrong types in the first five entries (easy to expert and the daily
    // challenge): each gets the type of its difficulty, so no two lookups share an entry.
    if (_statisticsDataList.front()->sudokuType != E_SudokuType::normal) {
        // Entries beyond the first five keep their type. The second limit guards lists that are
        // still shorter.
        for (size_t i = 0; i < AUTHORED_COUNT && i < _statisticsDataList.size(); ++i) {
            StatisticsData& entry = *_statisticsDataList[i];
            entry.sudokuType = entry.sudokuDifficulty == E_SudokuDifficulty::daily_challenge
                                   ? E_SudokuType::daily_challenges
                                   : E_SudokuType::normal;
        }
        changed = true;
    }
    return changed;
}

// Reads the file first, then corrects the start year and the list, and hands the entries to the
// profile statistics last, so that list is built from repaired data. A file that needed no
// correction is not written again.
void UserProgressSO::LoadData() {
    IDataContainer::LoadData();
    // The medal years run from the start year to this year; a start that is no calendar year would
    // have them run without end.
    if (RoadmapStartYear < 1 || RoadmapStartYear > 9999) {
        platform::Log::Warningf("[UserProgress] Roadmap start year {} is no year; using {}", RoadmapStartYear,
                                ROADMAP_START_YEAR);
        RoadmapStartYear = ROADMAP_START_YEAR;
        SaveData();
    }
    if (RepairStatisticsList()) {
        platform::Log::Info("[UserProgress] Statistics list repaired");
        SaveData();
    }
    UpdateProfileStatisticsList();
}

}  // namespace gridlark
