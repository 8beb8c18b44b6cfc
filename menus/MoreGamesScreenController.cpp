/*
 * Builds the page of sibling games from a small table and opens a game's store link when its card
 * is tapped. A tap runs the card's method on the screen, which passes a fixed position to
 * OpenGameLink, and that looks the position up in the links of the settings. The class adds no
 * state of its own, so the order of the links in the settings is what ties a card to its game.
 */
#include "menus/MoreGamesScreenController.h"

#include <string>

#include "foundation/AppSettings.h"
#include "foundation/BoardUi.h"
#include "foundation/ScreenCatalog.h"
#include "menus/ShellPage.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace gridlark {
namespace {

using namespace platform;
using G = E_SkinGroup;

void OpenGameLink(size_t p_index) {
    const std::vector<std::string>& links = AppSettings::MoreGamesUrls();
    // Positions count from 0 while the warning counts from 1: with two links, position 2 is
    // refused and logged as game 3.
    if (p_index >= links.size()) {
        Log::Warningf("[MoreGames] The settings name no link for game {}", p_index + 1);
        return;
    }
    Device::OpenURL(links[p_index]);
}

struct GameCard {
    const char* name;
    const char* titleKey;
    const char* glyph;
    void (MoreGamesScreenController::*action)();
};

ScreenBase* BuildMoreGamesScreen(GameObject* p_parent) {
    SceneManager::WakeBatch batch;
    ShellPage page = ShellPage::Make(p_parent, "MoreGamesScreen", "more_games");
    auto* screen = page.frame.Finish<MoreGamesScreenController>(E_ScreenName::FeatureMoreGames);
    using S = MoreGamesScreenController;
    const GameCard cards[] = {{"Pelliard", "more_games_pelliard", "extension", &S::PelliardButton},
                              {"Brackwyn", "more_games_brackwyn", "grid_on", &S::BrackwynButton},
                              {"Fennmark", "more_games_fennmark", "style", &S::ButtonFennmark}};
    // Each card is 260 tall and the next starts 300 further down, which leaves a gap of 40: the
    // cards span 40 to 300, 340 to 600 and 640 to 900.
    float top = 40;
    for (const GameCard& game : cards) {
        Button* card = boardui::SkinButton(page.body, game.name, "", G::dialog_background_primary,
                                           G::text_primary, 40, 0);
        ui::SetRect(card->gameObject(), {0, 1}, {1, 1}, {40, -top - 260}, {-40, -top});
        Image* badge = boardui::SkinImage(card->gameObject(), "Badge", G::primary, 40);
        ui::Place(badge->gameObject(), {0, 0.5f}, {40, 0}, {180, 180});
        boardui::Icon(badge->gameObject(), "Icon", game.glyph, 110, G::dialog_background_primary);
        Text* title = boardui::KeyText(card->gameObject(), "Title", game.titleKey, 52, G::text_primary, true);
        // The text starts at 260: the badge's inset of 40, its width of 180 and a gap of 40.
        ui::SetRect(title->gameObject(), {0, 0.5f}, {1, 1}, {260, 0}, {-40, -30});
        title->SetAlignment(TextAlignH::Left, TextAlignV::Bottom);
        title->SetAutoSize(true, 30, 52);
        Text* play = boardui::KeyText(card->gameObject(), "Play", "more_games_play", 40, G::primary, true);
        ui::SetRect(play->gameObject(), {0, 0}, {1, 0.5f}, {260, 30}, {-40, -10});
        play->SetAlignment(TextAlignH::Left, TextAlignV::Top);
        play->SetAutoSize(true, 26, 40);
        // The listener copies the method pointer, because the table it comes from is local and
        // gone once the builder returns.
        card->onClick.AddListener([screen, action = game.action] { (screen->*action)(); });
        top += 300;
    }
    return screen;
}

}  // namespace

void MoreGamesScreenController::PelliardButton() { OpenGameLink(0); }
void MoreGamesScreenController::BrackwynButton() { OpenGameLink(1); }
void MoreGamesScreenController::ButtonFennmark() { OpenGameLink(2); }

void RegisterMoreGamesScreen() {
    ScreenCatalog::Register(E_ScreenName::FeatureMoreGames, BuildMoreGamesScreen);
}

}  // namespace gridlark
