/*
 * Assigns, saves and reports experiment variants, driven by one table that ties an experiment's
 * number to its field, saved key and draw shares. A field holding 0 is unassigned; 1 and up are
 * variants, which travel to the server as letters. Fields are filled by a draw, by falling back to
 * variant 1, or from a server list, a path that clears the fields first and sends leftover zeros
 * through the fallback. Forcing overwrites a single field whatever it held. Three experiments also
 * hand a drawn or forced variant to another store.
 */
#include "foundation/ABTestSO.h"

#include <array>
#include <map>
#include <optional>
#include <string>

#include "engine/SudokuStreakCounterSO.h"
#include "foundation/AutomaticAutocompleteSO.h"
#include "foundation/DataManager.h"
#include "foundation/SettingsSO.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "services/AdBidFloorRequestBonusSO.h"
#include "services/OfflineRequestsQueueSO.h"
#include "services/UserDataAPI.h"
#include "services/WssRequest.h"

namespace gridlark {
namespace {

using platform::Log;

// Empty on purpose: Draw takes an empty list as the sign to toss a coin between variants 1 and 2.
constexpr std::array<float, 0> kCoin{};
// Running totals, not single shares: variant 1 gets 52 of 100 and each of the six others gets 8. A
// list has to rise and end at 100, because Draw picks the first bound that is not below the number
// drawn.
constexpr std::array<float, 7> kA52By8{52, 60, 68, 76, 84, 92, 100};
constexpr std::array<float, 5> kA52By12{52, 64, 76, 88, 100};
constexpr std::array<float, 6> kA50By10{50, 60, 70, 80, 90, 100};
constexpr std::array<float, 3> kHalfQuarterQuarter{50, 75, 100};
constexpr std::array<float, 2> kA80{80, 100};
constexpr std::array<float, 4> kCheckmark{55, 70, 85, 100};
constexpr std::array<float, 5> kA60By10{60, 70, 80, 90, 100};
constexpr std::array<float, 2> kA75{75, 100};
constexpr std::array<float, 8> kA51By7{51, 58, 65, 72, 79, 86, 93, 100};
constexpr std::array<float, 3> kScore{70, 85, 100};

using T = E_ABType;
using S = ABTestSO;

// The group that each experiment's last unanswered report in the queue names, by experiment number: a
// report waiting there reaches the server with the next replay and is not queued a second time.
std::map<std::string, std::string> WaitingReports() {
    // Keyed by the experiment number as text, because the queued message carries "test" as a
    // string. A later request overwrites an earlier one, so with "A" and then "B" waiting for one
    // experiment the map holds "B", the group the server would be left with after the replay.
    std::map<std::string, std::string> groups;
    for (const WssRequest& request : DataManager::OfflineRequestsQueue()->requestList) {
        if (request.isProcessed || request.requestEndPoint != E_WssEndPoint::ab_test) continue;
        // A message that does not parse, or lacks either string, is passed over; its experiment
        // then counts as not waiting and is reported again.
        const std::optional<platform::Json> sent = platform::ParseJson(request.requestMessage);
        if (!sent || !sent->is_object()) continue;
        const auto test = sent->find("test");
        const auto group = sent->find("group");
        if (test != sent->end() && test->is_string() && group != sent->end() && group->is_string())
            groups[test->get<std::string>()] = group->get<std::string>();
    }
    return groups;
}

}  // namespace

std::span<const ABTestSO::Experiment> ABTestSO::Experiments() {
    // Row order matters, since the new player's draw skips the first row by position. The key is
    // the name Fields saves the variant under, so changing one loses the stored value. The array
    // size must match the rows: with one row too few the code still compiles, but leaves an entry
    // with a null field pointer that the loops would dereference.
    static const std::array<Experiment, 22> table{{
        {T::SimpleSudoku, &S::_simpleSudoku, "_simpleSudoku", kCoin},
        {T::LineBoxFillAnims, &S::_lineBoxFillAnims, "_lineBoxFillAnims", kA52By8},
        {T::LevelLoadAnims, &S::_levelLoadAnims, "_levelLoadAnims", kA52By12},
        {T::AutoCompleteTriggers, &S::_autoCompleteTriggers, "_autoCompleteTriggers", kA52By8},
        {T::AutomaticAutoComplete, &S::_automaticAutoComplete, "_automaticAutoComplete", kA50By10},
        {T::DailyStreakCounter, &S::_dailyStreakCounter, "_dailyStreakCounter", kHalfQuarterQuarter},
        {T::DailyChallengeHabitBased_New, &S::_dailyChallengeHabitBased_new, "_dailyChallengeHabitBased_new",
         kCoin},
        {T::ResultTimerTopTag, &S::_resultTimerTopTag, "_resultTimerTopTag", kCoin},
        {T::CannotMakeWrongNotes, &S::_cannotMakeWrongNotes, "_cannotMakeWrongNotes", kHalfQuarterQuarter},
        {T::ChangeMistakesToHearts, &S::_changeMistakesToHearts, "_changeMistakesToHearts",
         kHalfQuarterQuarter},
        {T::InterstitialsMidgame, &S::_interstitialsMidgame, "_interstitialsMidgame", kA52By8},
        {T::RemoveDifficultyMenuAtResult, &S::_removeDifficultyMenuAtResult, "_removeDifficultyMenuAtResult",
         kA80},
        {T::CheckmarkForCompletedNumbers, &S::_checkmarkForCompletedNumbers, "_checkmarkForCompletedNumbers",
         kCheckmark},
        {T::DarkerBorderAroundGrid, &S::_darkerBorderAroundGrid, "_darkerBorderAroundGrid",
         kHalfQuarterQuarter},
        {T::BidFloorNextRequestIncreased, &S::_bidFloorNextRequestIncreased, "_bidFloorNextRequestIncreased",
         kA60By10},
        {T::NotesCanBeErased, &S::_notesCanBeErased, "_notesCanBeErased", kA75},
        {T::DarkModeChanges, &S::_darkModeChanges, "_darkModeChanges", kA51By7},
        {T::SudokuStreakCounter, &S::_sudokuStreakCounter, "_sudokuStreakCounter", kA75},
        {T::NumberButtonsDesigns, &S::_numberButtonsDesigns, "_numberButtonsDesigns", kA51By7},
        {T::ScoreSystem, &S::_scoreSystem, "_scoreSystem", kScore},
        {T::ComboCounter, &S::_comboCounter, "_comboCounter", kA75},
        {T::ExperienceMiniPopup, &S::_experienceMiniPopup, "_experienceMiniPopup", kA75},
    }};
    return table;
}

void ABTestSO::ResetData() {
    // Zero marks a variant as unassigned, which is what both assigning methods look for.
    for (const Experiment& e : Experiments()) this->*e.field = 0;
}

void ABTestSO::DeleteData() { DataManager::DeleteFile(*this); }

// An empty function puts that draw back on the engine's generator, as Draw tests each source
// before calling it.
void ABTestSO::SetDrawSources(std::function<float()> p_percent, std::function<int()> p_coin) {
    _drawPercent = std::move(p_percent);
    _drawCoin = std::move(p_coin);
}

int32_t ABTestSO::Draw(const Experiment& p_experiment) {
    if (p_experiment.bounds.empty()) {
        const int coin = _drawCoin ? _drawCoin() : platform::Random::Range(0, 2);
        return coin == 0 ? 1 : 2;
    }
    // With bounds 52, 60, 68 and so on, a draw of 60 fails 52 and meets 60, giving variant 2,
    // while 60.5 goes on to variant 3. Bounds are inclusive, so 52 exactly is still variant 1.
    _cachedIndex = _drawPercent ? _drawPercent() : platform::Random::Range(0.0f, 100.0f);
    for (size_t i = 0; i < p_experiment.bounds.size(); ++i) {
        if (_cachedIndex <= p_experiment.bounds[i]) return static_cast<int32_t>(i + 1);
    }
    // Reached only when the number exceeds the last bound, for instance from a custom source; the
    // last variant takes it.
    return static_cast<int32_t>(p_experiment.bounds.size());
}

// Passes the variant to the store that acts on it, for the three experiments that need this. A new
// experiment that must change another store needs a case here and, to work when forced, one in
// ForceAB.
void ABTestSO::DrawSideEffect(E_ABType p_type, int32_t p_variant) {
    switch (p_type) {
        case T::AutomaticAutoComplete:
            DataManager::AutomaticAutocomplete()->ForceChangeAB(AB_AutomaticAutoComplete(p_variant));
            break;
        case T::SudokuStreakCounter:
            DataManager::SudokuStreakCounter()->Force_AB(AB_SudokuStreakCounter(p_variant));
            break;
        case T::ScoreSystem:
            DataManager::Settings()->Force_DisplayScore(AB_ScoreSystem(p_variant));
            break;
        default:
            break;
    }
}

void ABTestSO::SetNewUsersABTest() {
    // The variants' requests reach the queue's file in one write.
    OfflineRequestsQueueSO::SaveBatch batch(*DataManager::OfflineRequestsQueue());
    // Taken before the loop queues anything, so it shows only reports left over from earlier.
    const std::map<std::string, std::string> waiting = WaitingReports();
    for (const Experiment& e : Experiments().subspan(1)) {
        int32_t& variant = this->*e.field;
        // A variant already assigned is kept and its side effect is not repeated, but it still
        // goes on to the report below. Calling this again therefore resends groups without drawing
        // anew.
        if (variant == 0) {
            variant = Draw(e);
            // Automatic completion is switched on only by its "on" variant; the others wait for use.
            if (e.type != T::AutomaticAutoComplete || variant == int32_t(AB_AutomaticAutoComplete::C_On))
                DrawSideEffect(e.type, variant);
        }
        const std::string group = ServerTestGroup(variant);
        const auto queued = waiting.find(std::to_string(static_cast<int32_t>(e.type)));
        // Skipped only when the waiting report names the same group. If "A" waits and the variant
        // is now "B", the new report is queued as well.
        if (queued == waiting.end() || queued->second != group)
            UserDataAPI::SetABTestValue(static_cast<int32_t>(e.type), group);
    }
    SaveData();
}

void ABTestSO::SetOldUsersABTest() {
    // Covers the whole table, including the first row that the new player's draw leaves at 0.
    for (const Experiment& e : Experiments()) {
        if (this->*e.field == 0) this->*e.field = 1;
    }
    SaveData();
}

void ABTestSO::RecoverABData(const platform::Json& p_data) {
    // Clearing first means an experiment missing from the server's list does not keep the variant
    // of the previous account.
    ResetData();
    const auto tests = p_data.is_object() ? p_data.find("ab_tests") : p_data.end();
    if (p_data.is_object() && tests != p_data.end() && tests->is_array()) {
        for (const platform::Json& entry : *tests) {
            const auto test = entry.is_object() ? entry.find("test") : entry.end();
            const auto group = entry.is_object() ? entry.find("group") : entry.end();
            // The object test must come first: for a non-object entry the two iterators are only
            // placeholders. Here "test" must be an integer, unlike in the queued reports, where it
            // is text.
            if (!entry.is_object() || test == entry.end() || !test->is_number_integer() ||
                group == entry.end() || !group->is_string()) {
                Log::Warningf("[ABTest] Skipped a recovered entry that is not a test and a group: {}",
                              platform::DumpJson(entry));
                continue;
            }
            // An experiment number outside the table is ignored. If one appears twice, the later
            // entry wins.
            if (int32_t* variant = VariantOf(test->get<int32_t>()))
                *variant = ConvertTestGroup(group->get<std::string>());
        }
    } else {
        Log::Warning("[ABTest] The recovered account has no list of experiments");
    }
    // Has to follow the loop: it turns what is still 0, whether absent from the list or sent with
    // an unreadable group, into variant 1.
    SetOldUsersABTest();
    SaveData();
}

void ABTestSO::ForceAB(int32_t p_test, const std::string& p_group) {
    if (int32_t* variant = VariantOf(p_test)) *variant = ConvertTestGroup(p_group);
    // Read back from the field, so the side effect gets what was really stored; a number outside
    // the table gives 0 and matches no case below.
    const int32_t forced = StoredVariant(E_ABType(p_test));
    switch (E_ABType(p_test)) {
        case T::AutomaticAutoComplete:
        case T::SudokuStreakCounter:
        case T::ScoreSystem:
            // Applied for any forced variant, whereas a new player's draw passes on automatic
            // completion only when it is the "on" variant.
            DrawSideEffect(E_ABType(p_test), forced);
            break;
        case T::BidFloorNextRequestIncreased:
            DataManager::BidFloorRequestBonus_IS()->DeleteData();
            DataManager::BidFloorRequestBonus_RV()->DeleteData();
            break;
        default:
            break;
    }
    UserDataAPI::ForceABTestValue(p_test, p_group);
    SaveData();
}

// Returns a pointer into this object, so writing through it changes the stored variant; null when
// the table has no such number.
int32_t* ABTestSO::VariantOf(int32_t p_test) {
    for (const Experiment& e : Experiments()) {
        if (static_cast<int32_t>(e.type) == p_test) return &(this->*e.field);
    }
    return nullptr;
}

int32_t ABTestSO::StoredVariant(E_ABType p_type) const {
    // The cast only lets a const method share the lookup; the value is read and not changed.
    int32_t* variant = const_cast<ABTestSO*>(this)->VariantOf(static_cast<int32_t>(p_type));
    return variant ? *variant : 0;
}

std::string ABTestSO::ServerTestGroup(int32_t p_variant) {
    // Variant 3 becomes 'A' + 2, which is "C". An unassigned 0 falls through to "X".
    if (p_variant >= 1 && p_variant <= 12) return std::string(1, static_cast<char>('A' + p_variant - 1));
    Log::Errorf("[ABTest] Group {} doesnt exists or cannot be converted", p_variant);
    return "X";
}

int32_t ABTestSO::ConvertTestGroup(std::string_view p_group) {
    // Exactly one capital letter is accepted: "C" gives 3, while "c", "AB" and an empty string
    // give 0. The "X" made by ServerTestGroup also comes back as 0, meaning unassigned.
    if (p_group.size() == 1 && p_group[0] >= 'A' && p_group[0] <= 'L') return p_group[0] - 'A' + 1;
    Log::Error(fmt::format("[ABTest] Group {} doesnt exists or cannot be converted", p_group));
    return 0;
}

}  // namespace gridlark
