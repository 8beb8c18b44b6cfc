/*
 * Turns an experiment and a variant number into the variant's name by looking the experiment up in
 * a constant table and indexing that row's list. The table is built on the first call and kept
 * until the program ends. The names are string literals, so the views handed out stay valid and
 * callers need not copy them.
 */
#include "foundation/ABVariantNames.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace gridlark {
namespace {

using T = E_ABType;

// One row of the table: the position of a name in the list is the variant's number, so position 0
// is "None" and position 1 is "A_Control".
struct VariantNames {
    E_ABType type;
    std::vector<std::string_view> names;
};

// The row order is free, since rows are found by type, but the order inside a row has to follow
// the AB_ enumeration. Nothing checks this at compile time: a swapped pair would simply show the
// wrong names.
const std::vector<VariantNames>& Table() {
    static const std::vector<VariantNames> table{
        {T::LineBoxFillAnims,
         {"None", "A_Control", "B_Cell_Fade", "C_Cell_Quorrel", "D_Cell_Slam", "E_Radial_Fade",
          "F_Radial_Quorrel", "G_Radial_Slam"}},
        {T::LevelLoadAnims, {"None", "A_Control", "B_Swipe", "C_Spiral", "D_Random", "E_All"}},
        {T::AutoCompleteTriggers,
         {"None", "A_Control", "B_Incomplete_2_Empty_9", "C_Incomplete_2_Empty_12", "D_Incomplete_3_Empty_9",
          "E_Incomplete_3_Empty_12", "F_Incomplete_4_Empty_9", "G_Incomplete_4_Empty_12"}},
        {T::AutomaticAutoComplete,
         {"None", "A_Control", "B_Off_Manual", "C_On", "D_Off_OnAfterFirstUse", "E_Off_OnAfterThreeTimesUse",
          "F_Off_OnAfterFiveSudokus"}},
        {T::DailyStreakCounter, {"None", "A_Control", "B_AdSaveStreak", "C_CoinsSaveStreak"}},
        {T::DailyChallengeHabitBased_New, {"None", "A_Control", "B_DifficultyHabitBased"}},
        {T::ResultTimerTopTag, {"None", "A_Control", "B_ShowTimerTag"}},
        {T::CannotMakeWrongNotes, {"None", "A_Control", "B_AllowPlaceNote", "C_NotAllowPlaceNote"}},
        {T::ChangeMistakesToHearts, {"None", "A_Control", "B_HeartsCounter", "C_ThreeHearts"}},
        {T::InterstitialsMidgame,
         {"None", "A_Control", "B_60s_3Empty", "C_90s_3Empty", "D_120s_3Empty", "E_60s_15Empty",
          "F_90s_15Empty", "G_120s_15Empty"}},
        {T::RemoveDifficultyMenuAtResult, {"None", "A_Control", "B_NoDifficultyMenu"}},
        {T::CheckmarkForCompletedNumbers, {"None", "A_Control", "B_DarkGray", "C_LightGray", "D_Blue"}},
        {T::DarkerBorderAroundGrid, {"None", "A_Control", "B_DarkerBorder", "C_BolderBorder"}},
        {T::NotesCanBeErased, {"None", "A_Control", "B_EraseNotes"}},
        {T::DarkModeChanges,
         {"None", "A_Control", "B_Blues", "C_Gridlines", "D_Contrast", "E_Blues_Gridlines",
          "F_Blues_Contrast", "G_Gridlines_Contrast", "H_Blues_Gridlines_Contrast"}},
        {T::SudokuStreakCounter, {"None", "A_Control", "B_Active"}},
        {T::NumberButtonsDesigns,
         {"None", "A_Control", "B_Narrow", "C_Shadow", "D_BlackCounter", "E_Narrow_Shadow",
          "F_Narrow_BlackCounter", "G_Shadow_BlackCounter", "H_Narrow_Shadow_BlackCounter"}},
        {T::ScoreSystem, {"None", "A_Control", "B_Active", "C_ActivePlusBoosters"}},
        {T::ComboCounter, {"None", "A_Control", "B_Active"}},
        {T::ExperienceMiniPopup, {"None", "A_Control", "B_Active"}},
        {T::BidFloorNextRequestIncreased,
         {"None", "A_Control", "B_Bonus5", "C_Bonus10", "D_Bonus5_NextSessionSave",
          "E_Bonus10_NextSessionSave"}},
        {T::SimpleSudoku, {"None", "A_Control", "B_ShowSimpleSudoku"}},
    };
    return table;
}

}  // namespace

// For ScoreSystem and 3 the row has four names, so the result is "C_ActivePlusBoosters"; 4 gives
// an empty view.
std::string_view ABVariantName(E_ABType p_type, int32_t p_variant) {
    const auto& table = Table();
    const auto entry = std::find_if(table.begin(), table.end(),
                                    [p_type](const VariantNames& e) { return e.type == p_type; });
    // The missing row has to be tested first, because the size check reads through the entry.
    // Negative numbers are ruled out before the cast to an unsigned index below.
    if (entry == table.end() || p_variant < 0 || p_variant >= static_cast<int32_t>(entry->names.size()))
        return {};
    return entry->names[static_cast<size_t>(p_variant)];
}

}  // namespace gridlark
