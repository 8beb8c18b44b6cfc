/*
 * Maps a skin group to a colour in two steps: a fixed table gives the group's field index, and the
 * experiment variant may shift that index to the neighbouring field. LoadSkins fills one colour
 * array per skin in the same table order, so an index found in the table is valid for each loaded
 * skin. The one-argument lookup takes skin and variant from the player's stores and passes them to
 * the three-argument one. A lookup that can't be resolved gives white instead of failing.
 */
#include "foundation/GameSkinsSO.h"

#include "foundation/ABTestSO.h"
#include "foundation/DataManager.h"
#include "foundation/SettingsSO.h"
#include "platform/core/Log.h"
#include "platform/render/SkinTable.h"
#include "platform/storage/Paths.h"

namespace gridlark {

using platform::Color;

// The span views a static array, so callers may keep it for the life of the program.
std::span<const SkinField, kSkinColorCount> SkinFields() {
    using G = E_SkinGroup;
    // A row's position is also its slot in SkinData::colors. The two rows of a swapped group must
    // stay adjacent, default first, because the lookup reaches the second by adding one. An
    // std::array accepts fewer rows than its size and leaves the rest with empty names, so
    // kSkinColorCount has to change together with the table.
    static constexpr std::array<SkinField, kSkinColorCount> kFields{{
        {"primaryColor", G::primary},
        {"secondaryColor", G::secondary},
        {"grayscale", G::grayscale},
        {"grayscaleDark", G::grayscale_dark},
        {"grayscaleLight", G::grayscale_light},
        {"lineSeparator", G::line_separator},
        {"success", G::success},
        {"error", G::error},
        {"textPrimary", G::text_primary},
        {"textPrimaryLight", G::text_primary_light},
        {"textPrimaryDark", G::text_primary_dark},
        {"textSecondary", G::text_secondary},
        {"textShopOffer", G::text_shop_offer},
        {"textHighlight", G::text_highlight},
        {"backgroundPrimary", G::background_primary},
        {"backgroundSecondary", G::background_secondary},
        {"inputBackground", G::input_background},
        {"inputPlaceholder", G::input_placeholder},
        {"inputText", G::input_text},
        {"tabSelected", G::tab_selected},
        {"tabUnselected", G::tab_unselected},
        {"tabAwardsShelf", G::tab_awards_shelf},
        {"underlay", G::underlay},
        {"dialogBackgroundPrimary", G::dialog_background_primary},
        {"dialogBackgroundSecondary", G::dialog_background_secondary},
        {"dialogBackgroundTertiary", G::dialog_background_tertiary},
        {"dialogMessageText", G::dialog_message_text},
        {"boardBackground", G::board_background},
        {"boardBorderPrimary", G::board_border_primary},
        {"boardBorderPrimaryDarker", G::board_border_primary_darker},
        {"boardBorderSecondary", G::board_border_secondary},
        {"boardBorderSecondaryBrighter", G::board_border_secondary},
        {"boardPrimary", G::board_primary},
        {"boardPrimaryContrast", G::board_primary},
        {"boardPrimaryLight", G::board_primary_light},
        {"boardPrimaryDark", G::board_primary_dark},
        {"boardPrimaryWrong", G::board_primary_wrong},
        {"boardPrimaryHighlight", G::board_primary_highlight},
        {"boardBombPrimary", G::board_bomb_primary},
        {"boardBombSecondary", G::board_bomb_secondary},
        {"boardText", G::board_text},
        {"boardTextContrast", G::board_text},
        {"boardTextCorrect", G::board_text_correct},
        {"boardTextCorrectBrighter", G::board_text_correct},
        {"boardTextError", G::board_text_error},
        {"boardTextNote", G::board_text_note},
        {"boardTextNoteHighlight", G::board_text_note_highlight},
        {"boardTextDuplicates", G::board_text_duplicates},
        {"boardActionButton", G::board_action_button},
        {"boardActionButtonBrighter", G::board_action_button},
        {"boardActionNumber", G::board_action_number},
        {"boardActionNumberBrighter", G::board_action_number},
        {"resultScreenSunray", G::result_screen_sunray},
        {"resultScreenNewGameButton", G::result_new_game_button},
        {"resultScreenNewGameTex", G::result_new_game_text},
        {"dailyChallengeProgressBar", G::daily_challenge_progress_bar},
        {"dailyChallengeProgressFill", G::daily_challenge_progress_fill},
        {"dailyChallengeProgressSelected", G::daily_challenge_progress_selected},
        {"dailyChallengeDaySelected", G::daily_challenge_day_selected},
        {"roadmapDashboardNameBand", G::roadmap_dashboard_name_band},
        {"roadmapDashboardNameText", G::roadmap_dashboard_name_text},
        {"winStreakEventBackground", G::win_streak_event_background},
        {"winStreakEventGiftGlow", G::win_streak_event_gift_glow},
    }};
    return kFields;
}

namespace {

using V = AB_DarkModeChanges;

// The three predicates overlap, because a combined variant switches on several swaps at once:
// E_Blues_Gridlines passes here and in IsBlues, while H_Blues_Gridlines_Contrast passes all three.
// A new variant must be added to each predicate whose swap it includes.
bool IsGridlines(V v) {
    return v == V::C_Gridlines || v == V::E_Blues_Gridlines || v == V::G_Gridlines_Contrast ||
           v == V::H_Blues_Gridlines_Contrast;
}
bool IsContrast(V v) {
    return v == V::D_Contrast || v == V::F_Blues_Contrast || v == V::G_Gridlines_Contrast ||
           v == V::H_Blues_Gridlines_Contrast;
}
bool IsBlues(V v) {
    return v == V::B_Blues || v == V::E_Blues_Gridlines || v == V::F_Blues_Contrast ||
           v == V::H_Blues_Gridlines_Contrast;
}

// Whether the variant reads a group's second field instead of its default.
bool UsesSwap(E_SkinGroup p_group, V p_variant) {
    // These cases must match the groups that have two rows in SkinFields(). A two-row group
    // without a case would never show its second field, and a case for a one-row group would read
    // the field of the group after it.
    switch (p_group) {
        case E_SkinGroup::board_border_secondary:
            return IsGridlines(p_variant);
        case E_SkinGroup::board_primary:
        case E_SkinGroup::board_text:
            return IsContrast(p_variant);
        case E_SkinGroup::board_text_correct:
        case E_SkinGroup::board_action_button:
        case E_SkinGroup::board_action_number:
            return IsBlues(p_variant);
        default:
            return false;
    }
}

// The field a group reads, or -1 for a value that is no group.
int FieldIndex(E_SkinGroup p_group, V p_variant) {
    const auto fields = SkinFields();
    // The scan stops at the group's first row, which is its default.
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].group != p_group) continue;
        // With boardPrimary at index 32, D_Contrast gives 33 (boardPrimaryContrast) and B_Blues
        // stays at 32.
        return static_cast<int>(UsesSwap(p_group, p_variant) ? i + 1 : i);
    }
    return -1;
}

}  // namespace

void GameSkinsSO::OnEnable() { LoadSkins(platform::Paths::AssetsFolder() / "skins.json"); }

void GameSkinsSO::LoadSkins(const std::filesystem::path& p_file) {
    const platform::SkinTable table = platform::SkinTable::Load(p_file);
    skinsDataList.clear();
    for (size_t skin = 0; skin < table.SkinCount(); ++skin) {
        SkinData data;
        // The label comes from the position in the file: the second skin is dark and any other is
        // bright. GetSkinColor picks a skin by position and not by this label, so the file's order
        // has to agree with the values of E_SkinType.
        data.skinType = skin == 1 ? E_SkinType::Dark : E_SkinType::Bright;
        int missing = 0;
        for (size_t i = 0; i < kSkinColorCount; ++i) {
            // Colours are matched by key, so their order within the file doesn't matter.
            const auto color = table.Find(skin, SkinFields()[i].name);
            data.colors[i] = color.value_or(Color::White());
            missing += color ? 0 : 1;
        }
        // One warning sums up the skin, however many colours are missing.
        if (missing > 0) {
            platform::Log::Warningf("[GameSkins] Skin {} lacks {} colours; they show white",
                                    table.SkinName(skin), missing);
        }
        skinsDataList.push_back(data);
    }
}

Color GameSkinsSO::GetSkinColor(E_SkinGroup p_group, E_SkinType p_skin, AB_DarkModeChanges p_variant) const {
    const auto skin = static_cast<size_t>(p_skin);
    const int field = FieldIndex(p_group, p_variant);
    // The negative index has to be caught before the cast below, which would turn it into a huge
    // one. The size test covers a skin the file didn't provide and a lookup made before any skins
    // were loaded.
    if (field < 0 || skin >= skinsDataList.size()) return Color::White();
    return skinsDataList[skin].colors[static_cast<size_t>(field)];
}

Color GameSkinsSO::GetSkinColor(E_SkinGroup p_group) const {
    // Bright and None hold until DataManager exists, and each store is tested separately, so a
    // missing one leaves just its own default in place.
    E_SkinType skin = E_SkinType::Bright;
    AB_DarkModeChanges variant = AB_DarkModeChanges::None;
    if (DataManager::Instance) {
        if (const SettingsSO* settings = DataManager::Settings()) skin = settings->GameSkin();
        if (const ABTestSO* abTest = DataManager::ABTest()) variant = abTest->DarkModeChanges();
    }
    return GetSkinColor(p_group, skin, variant);
}

}  // namespace gridlark
