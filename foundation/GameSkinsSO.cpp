#include "foundation/GameSkinsSO.h"

#include "foundation/ABTestSO.h"
#include "foundation/DataManager.h"
#include "foundation/SettingsSO.h"
#include "platform/storage/Paths.h"

namespace gridlark {
namespace {

using G = E_SkinGroup;

// The colour field that a group reads by default.
const char* FieldOf(G p_group) {
    switch (p_group) {
        case G::primary: return "primaryColor";
        case G::secondary: return "secondaryColor";
        case G::grayscale: return "grayscale";
        case G::grayscale_dark: return "grayscaleDark";
        case G::grayscale_light: return "grayscaleLight";
        case G::line_separator: return "lineSeparator";
        case G::success: return "success";
        case G::error: return "error";
        case G::text_primary: return "textPrimary";
        case G::text_primary_light: return "textPrimaryLight";
        case G::text_primary_dark: return "textPrimaryDark";
        case G::text_secondary: return "textSecondary";
        case G::text_shop_offer: return "textShopOffer";
        case G::text_highlight: return "textHighlight";
        case G::background_primary: return "backgroundPrimary";
        case G::background_secondary: return "backgroundSecondary";
        case G::input_background: return "inputBackground";
        case G::input_placeholder: return "inputPlaceholder";
        case G::input_text: return "inputText";
        case G::tab_selected: return "tabSelected";
        case G::tab_unselected: return "tabUnselected";
        case G::tab_awards_shelf: return "tabAwardsShelf";
        case G::underlay: return "underlay";
        case G::dialog_background_primary: return "dialogBackgroundPrimary";
        case G::dialog_background_secondary: return "dialogBackgroundSecondary";
        case G::dialog_background_tertiary: return "dialogBackgroundTertiary";
        case G::dialog_message_text: return "dialogMessageText";
        case G::board_background: return "boardBackground";
        case G::board_border_primary: return "boardBorderPrimary";
        case G::board_border_secondary: return "boardBorderSecondary";
        case G::board_border_primary_darker: return "boardBorderPrimaryDarker";
        case G::board_primary: return "boardPrimary";
        case G::board_primary_light: return "boardPrimaryLight";
        case G::board_primary_dark: return "boardPrimaryDark";
        case G::board_primary_wrong: return "boardPrimaryWrong";
        case G::board_primary_highlight: return "boardPrimaryHighlight";
        case G::board_bomb_primary: return "boardBombPrimary";
        case G::board_bomb_secondary: return "boardBombSecondary";
        case G::board_text: return "boardText";
        case G::board_text_correct: return "boardTextCorrect";
        case G::board_text_error: return "boardTextError";
        case G::board_text_note: return "boardTextNote";
        case G::board_text_note_highlight: return "boardTextNoteHighlight";
        case G::board_text_duplicates: return "boardTextDuplicates";
        case G::board_action_button: return "boardActionButton";
        case G::board_action_number: return "boardActionNumber";
        case G::result_screen_sunray: return "resultScreenSunray";
        case G::result_new_game_button: return "resultScreenNewGameButton";
        case G::result_new_game_text: return "resultScreenNewGameTex";
        case G::daily_challenge_progress_bar: return "dailyChallengeProgressBar";
        case G::daily_challenge_progress_fill: return "dailyChallengeProgressFill";
        case G::daily_challenge_progress_selected: return "dailyChallengeProgressSelected";
        case G::daily_challenge_day_selected: return "dailyChallengeDaySelected";
        case G::roadmap_dashboard_name_band: return "roadmapDashboardNameBand";
        case G::roadmap_dashboard_name_text: return "roadmapDashboardNameText";
        case G::win_streak_event_background: return "winStreakEventBackground";
        case G::win_streak_event_gift_glow: return "winStreakEventGiftGlow";
    }
    return nullptr;
}

// The six board colours the dark-mode experiment swaps.
const char* VariantFieldOf(G p_group, int32_t p_variant) {
    const bool gridlines = p_variant == 3 || p_variant == 5 || p_variant == 7 || p_variant == 8;
    const bool contrast = p_variant == 4 || p_variant == 6 || p_variant == 7 || p_variant == 8;
    const bool blues = p_variant == 2 || p_variant == 5 || p_variant == 6 || p_variant == 8;
    if (gridlines && p_group == G::board_border_secondary) return "boardBorderSecondaryBrighter";
    if (contrast && p_group == G::board_primary) return "boardPrimaryContrast";
    if (contrast && p_group == G::board_text) return "boardTextContrast";
    if (blues && p_group == G::board_text_correct) return "boardTextCorrectBrighter";
    if (blues && p_group == G::board_action_button) return "boardActionButtonBrighter";
    if (blues && p_group == G::board_action_number) return "boardActionNumberBrighter";
    return FieldOf(p_group);
}

}  // namespace

const platform::SkinTable& GameSkinsSO::Table() const {
    if (!_loaded) {
        _table = platform::SkinTable::Load(platform::Paths::AssetsFolder() / "skins.json");
        _loaded = true;
    }
    return _table;
}

platform::Color GameSkinsSO::GetSkinColor(E_SkinGroup p_group) const {
    const bool registry = DataManager::Instance != nullptr;
    const size_t skin = registry && DataManager::Settings()->GameSkin() == E_SkinType::Dark ? 1 : 0;
    const int32_t variant = registry ? static_cast<int32_t>(DataManager::ABTest()->DarkModeChanges()) : 0;
    const char* field = VariantFieldOf(p_group, variant);
    return field ? Table().Get(skin, field) : platform::Color::White();
}

platform::Color GameSkinsSO::Lookup(E_SkinGroup p_group) {
    if (DataManager::Instance && DataManager::GameSkin()) return DataManager::GameSkin()->GetSkinColor(p_group);
    static const platform::SkinTable table =
        platform::SkinTable::Load(platform::Paths::AssetsFolder() / "skins.json");
    const char* field = FieldOf(p_group);
    return field ? table.Get(0, field) : platform::Color::White();
}

}  // namespace gridlark
