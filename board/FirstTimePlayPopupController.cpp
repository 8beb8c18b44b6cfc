/*
 * Decides whether the first-time question is due, builds its pop-up and acts on the two answers.
 * IsDue combines a stored flag with the player's game records. Both buttons write that flag
 * through MarkAnswered before they switch screens, then close the pop-up and open the lesson or
 * the new-game menu.
 */
#include "board/FirstTimePlayPopupController.h"

#include <algorithm>

#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/ScreensManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/StatisticsData.h"
#include "services/UserProgressSO.h"

namespace gridlark {
namespace {

using platform::Prefs;

constexpr const char* kAnsweredKey = "FirstTimePlayAnswered";

// One completed game, or a single statistics entry with a game started or won, is enough. A player
// with such records is therefore not asked even when no answer was ever stored.
bool HasPlayed() {
    const UserProgressSO* progress = DataManager::UserProgress();
    const auto& statistics = progress->StatisticsDataList();
    return progress->TotalCompletedGames() > 0 ||
           std::any_of(statistics.begin(), statistics.end(), [](const auto& p_entry) {
               return p_entry->gamesStarted > 0 || p_entry->gamesWon > 0;
           });
}

}  // namespace

// The key's presence decides, not its value, and the records are looked through only while the key
// is missing.
bool FirstTimePlayPopupController::IsDue() { return !Prefs::HasKey(kAnsweredKey) && !HasPlayed(); }

void FirstTimePlayPopupController::MarkAnswered() {
    // Repeated calls leave the storage alone, so callers need not check IsDue first.
    if (Prefs::HasKey(kAnsweredKey)) return;
    Prefs::SetInt(kAnsweredKey, 1);
    Prefs::Save();
}

void FirstTimePlayPopupController::ButtonLearnToPlay() {
    MarkAnswered();
    // The pop-up is closed before the lesson opens: CloseCurrentScreen takes no name and goes by
    // what is current at that moment.
    ScreensManager::Instance->CloseCurrentScreen();
    ScreensManager::Instance->ShowScreen(E_ScreenName::HowToPlay);
}

void FirstTimePlayPopupController::ButtonPlayedBefore() {
    MarkAnswered();
    ScreensManager::Instance->CloseCurrentScreen();
    // The question stood between the dashboard's New Game and its menu.
    ScreensManager::Instance->ShowScreen(E_ScreenName::NewGameWithProgress);
}

FirstTimePlayPopupController* BuildFirstTimePlayPopup(platform::GameObject* p_parent) {
    using namespace platform;
    using G = E_SkinGroup;
    SceneManager::WakeBatch batch;
    const boardui::PopupFrame frame = boardui::MessagePopup(p_parent, "FirstTimePlayPopup", {900, 860});
    GameObject* card = frame.card->gameObject();
    // Added before the buttons, because their listeners capture this pointer.
    auto* screen = frame.root->AddComponent<FirstTimePlayPopupController>();
    screen->screenObject = frame.content;
    screen->darkUnderlay = frame.underlay->gameObject();
    screen->cachedScreenName = E_ScreenName::Popup_FirstTimePlay;

    boardui::MessagePopupHead(card, {.badgeColor = G::primary,
                                     .glyph = "school",
                                     .badgeTop = -50,
                                     .badgeSize = 150,
                                     .iconSize = 96,
                                     .titleKey = "first_time_play_title",
                                     .titleTop = -240,
                                     .titleFontSize = 56,
                                     .titleHeight = 80,
                                     .messageKey = "first_time_play_message",
                                     .messageTop = -350,
                                     .messageWidth = 800,
                                     .messageHeight = 130});

    Button* learn = boardui::SkinButton(card, "LearnToPlay", "learn_to_play", G::primary,
                                        G::dialog_background_primary, 50, 46);
    // Both buttons are placed from the card's bottom edge, at 190 and 50, while the head uses
    // offsets from the top. A change to the card's height of 860 thus alters the gap between head
    // and buttons, not their own spacing.
    ui::Place(learn->gameObject(), {0.5f, 0}, {0, 190}, {760, 140});
    learn->onClick.AddListener([screen] { screen->ButtonLearnToPlay(); });
    Button* played = boardui::SkinButton(card, "PlayedBefore", "played_before", G::background_secondary,
                                         G::primary, 50, 44);
    ui::Place(played->gameObject(), {0.5f, 0}, {0, 50}, {760, 120});
    played->onClick.AddListener([screen] { screen->ButtonPlayedBefore(); });
    return screen;
}

}  // namespace gridlark
