/*
 * Chooses the level for a calendar date and builds or reads the list behind that choice.
 * GetDailyChallengeSudoku takes the habit-based pick when the test variant and the win count allow
 * it; otherwise FixedListLevel turns the date into a position and looks up that entry's id.
 * GenerateRandomChallengesLists fills the same list from daysPerMonthConfigList through
 * MonthBlock, FileText writes both lists and LoadFromFile reads them back. SetReferences has to
 * supply LevelsDatabase before a level is asked for or a list is generated.
 */
#include "events/DailyChallengeLevelsSO.h"

#include <algorithm>
#include <optional>
#include <random>

#include "engine/LevelFileReader.h"
#include "engine/LevelsDatabaseSO.h"
#include "events/DailyChallengeHabitBasedLevelsSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/DateTimeUtils.h"
#include "platform/core/Log.h"
#include "platform/storage/JsonFields.h"
#include "platform/storage/Paths.h"

namespace gridlark {

using platform::DateTime;
using platform::Log;

int32_t DailyChallengeLevelsSO::FixedListPosition(DateTime p_DateData) {
    // Each month takes 31 slots whatever its length, so short months leave slots unread. 1 January
    // 2025 gives 0 + 0 + 1 = 1, and 31 December 2024 gives 4 x 372 + 11 x 31 + 31 = 1860, the last
    // index of a list of 1861.
    return (p_DateData.Year() % 5) * MONTHS_VALUE * DAYS_VALUE + (p_DateData.Month() - 1) * DAYS_VALUE +
           p_DateData.Day();
}

std::shared_ptr<SudokuLevelData> DailyChallengeLevelsSO::GetDailyChallengeSudoku(DateTime p_DateData) {
    const bool habitsAllowed =
        _abTest && _abTest->DailyChallengeHabitBased() != AB_DailyChallengeHabitBased::A_Control;
    if (habitsAllowed && _dailyChallengeHabitsBased && _dailyChallengeHabitsBased->CanUseHabitBasedLevels()) {
        DailyChallengeRandomDayData pick;
        _dailyChallengeHabitsBased->GetDateData(p_DateData, pick);
        return LevelsDatabase->GetSudokuDataById(pick.difficulty, pick.id);
    }
    return FixedListLevel(p_DateData);
}

std::shared_ptr<SudokuLevelData> DailyChallengeLevelsSO::FixedListLevel(DateTime p_DateData) {
    _challengeIndex = FixedListPosition(p_DateData);
    if (_challengeIndex < 0 || static_cast<size_t>(_challengeIndex) >= dailyChallengeLevelsList.size()) {
        Log::Errorf("[DailyChallengeLevels] No level at position {} for {}: a random easy level is played",
                    _challengeIndex, DateTimeUtils::DateToString(p_DateData));
        return LevelsDatabase->GetSudokuDataById(E_SudokuDifficulty::easy, LevelsDatabaseSO::kNoLevelId);
    }
    const DailyChallengeRandomDayData& pick = dailyChallengeLevelsList[static_cast<size_t>(_challengeIndex)];
    return LevelsDatabase->GetSudokuDataById(pick.difficulty, pick.id);
}

std::vector<DailyChallengeRandomDayData> DailyChallengeLevelsSO::MonthBlock(int32_t p_month) const {
    std::vector<DailyChallengeRandomDayData> block;
    const size_t rows = std::min<size_t>(4, daysPerMonthConfigList.size());
    for (size_t k = 0; k < rows; ++k) {
        // The row's position, not its own field, names the difficulty: easy, medium, hard, expert.
        const auto difficulty = static_cast<E_SudokuDifficulty>(k);
        const int32_t n = daysPerMonthConfigList[k].daysPerMonth;
        // Consecutive months take adjoining index ranges, so they share no index within a
        // difficulty: with n = 8, month 1 takes 1 to 8 and month 2 takes 9 to 16. A row with n = 0
        // adds nothing.
        for (int32_t index = (p_month - 1) * n + 1; index <= p_month * n; ++index)
            block.push_back({difficulty, LevelsDatabase->GetSudokuIdByIndex(difficulty, index)});
    }
    return block;
}

void DailyChallengeLevelsSO::GenerateRandomChallengesLists(uint64_t p_seed) {
    // The standard fixes this generator's output, so one seed gives the same list on every machine.
    std::mt19937_64 random(p_seed);
    dailyChallengeLevelsList.clear();
    for (int32_t month = 1; month <= kCycleMonths + 1; ++month) {
        std::vector<std::pair<uint64_t, DailyChallengeRandomDayData>> keyed;
        for (const DailyChallengeRandomDayData& pick : MonthBlock(month)) keyed.emplace_back(random(), pick);
        // Sorting by drawn keys gives a repeatable shuffle, whereas the standard leaves the exact
        // result of std::shuffle to the library. The stable sort keeps block order even if two
        // keys are equal.
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [key, pick] : keyed) {
            // The cycle's one slot past its sixty blocks takes the first pick of a sixty-first block.
            if (dailyChallengeLevelsList.size() == kListSize) break;
            dailyChallengeLevelsList.push_back(pick);
        }
    }
}

bool DailyChallengeLevelsSO::LoadFromFile(const std::string& p_path) {
    // Both lists are emptied before the read, so a missing file cannot leave the picks of an
    // earlier load in use.
    daysPerMonthConfigList.clear();
    dailyChallengeLevelsList.clear();
    const std::optional<std::string> text = LevelFileReader::ReadText(p_path);
    if (!text) return false;
    const platform::Json json = platform::Json::parse(*text, nullptr, false);
    if (json.is_discarded() || !platform::ReadFields(*this, json, "DailyChallengeLevelsSO")) {
        Log::Errorf("[DailyChallengeLevels] {} is no level list: every date plays a random level", p_path);
        dailyChallengeLevelsList.clear();
        return false;
    }
    // A wrong size is still accepted; FixedListLevel answers for the positions that a short list
    // lacks.
    if (dailyChallengeLevelsList.size() != kListSize)
        Log::Warningf("[DailyChallengeLevels] {} holds {} picks, not {}", p_path,
                      dailyChallengeLevelsList.size(), kListSize);
    return true;
}

std::string DailyChallengeLevelsSO::FileText() const {
    // The two keys must match the names in Fields, or LoadFromFile could not read the text back.
    // Each pick gets a line of its own.
    std::string text = "{\"daysPerMonthConfigList\":";
    text += platform::DumpJson(platform::ToJsonValue(daysPerMonthConfigList));
    text += ",\n\"dailyChallengeLevelsList\":[";
    for (size_t i = 0; i < dailyChallengeLevelsList.size(); ++i) {
        text += i == 0 ? "\n" : ",\n";
        text += platform::DumpJson(platform::WriteFields(dailyChallengeLevelsList[i]));
    }
    text += "\n]}\n";
    return text;
}

std::string DailyChallengeLevelsSO::PackagedFilePath() {
    return (platform::Paths::AssetsFolder() / "Levels" / "DailyChallengeLevels.json").string();
}

}  // namespace gridlark
