/*
 * Runs the choice offered after a lost tower game: continue it for coins or a rewarded video, or
 * give it up. Both ways of paying meet in one helper, which resumes the game before the tower and
 * the server are told. Giving up discards the game first and then shows the tower screen, directly
 * or after an interstitial. The offer object handles the video check, while this screen opens and
 * closes it and supplies its button callbacks. The builder at the end creates the popup and wires
 * the two together.
 */
#include "board/WinStreakContinueScreenController.h"

#include "board/SecondChanceOffer.h"
#include "engine/SudokuGameSO.h"
#include "engine/SudokuSaveSystemSO.h"
#include "events/WinStreakEventSO.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/LocalizationManager.h"
#include "foundation/MultiTargetButton.h"
#include "foundation/ScreensManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/AdsManager.h"
#include "services/UserDataSO.h"
#include "services/UserInventorySO.h"
#include "services/WinStreakEventAPI.h"

namespace gridlark {
namespace {

// The second chance paid, in this order: the game goes on, the screen closes, the tower gets its level
// back, and the server hears of it.
void ContinueStreak(E_SecondChanceType p_currency) {
    DataManager::GameData()->UseSecondChance(p_currency);
    ScreensManager::Instance->CloseCurrentScreen();
    DataManager::WinStreakEvent()->SecondChanceUsed();
    WinStreakEventAPI::UseSecondChance(p_currency);
}

void ShowFallingTower() {
    // Everything is closed first, so the tower screen is opened afresh and picks its animation
    // from the event's state.
    ScreensManager::Instance->CloseAllScreens();
    ScreensManager::Instance->ShowScreen(E_ScreenName::WinStreakEvent);
}

}  // namespace

void WinStreakContinueScreenController::Awake() {
    ScreenBase::Awake();
    // A lost tower game is left only through the screen's buttons.
    SetCanBackButtonCloseScreen(false);
}

void WinStreakContinueScreenController::ShowScreen(bool p_open) {
    ScreenBase::ShowScreen(p_open);
    if (!p_open) {
        _secondChance->Close();
        return;
    }
    // The game timer is paused only when the game screen exists and is open; otherwise the popup
    // still opens and leaves the timer alone.
    const ScreenBase* game = ScreensManager::Instance->GetScreen(E_ScreenName::Game);
    if (game && game->IsScreenOpen()) DataManager::GameData()->PauseGameTimer();
    _secondChance->Open();
    _messageText->SetText(LocalizationManager::GetKeyValue("win_streak_over_description_3"));
}

bool WinStreakContinueScreenController::IsPollingAd() const { return _secondChance->IsCheckingVideo(); }

void WinStreakContinueScreenController::CoinsContinueStreakButton() {
    if (DataManager::UserInventory()->HasCoinsToBuySecondChance()) {
        ContinueStreak(E_SecondChanceType::coins);
    } else {
        // Too few coins opens the shop and changes nothing in the lost game. Nothing here resumes
        // it after a purchase, so the button has to be pressed again.
        ScreensManager::Instance->ShowScreen(E_ScreenName::Shop);
    }
}

void WinStreakContinueScreenController::AdContinueStreakButton() {
    // Of the two callbacks only the second resumes the game; the first hands over to the offer's
    // video check, which IsPollingAd reports on. The second captures nothing, so it does not
    // depend on this screen.
    DataManager::Ads()->ShowRewardedAd([this] { _secondChance->CheckVideo(); },
                                       [] { ContinueStreak(E_SecondChanceType::ad); });
}

void WinStreakContinueScreenController::GiveUpButton() {
    // The game and its save go before any ad is requested. The tower screen offers Continue while
    // a tower save is in progress, so it has to find none when it opens.
    DataManager::GameData()->ResetData();
    DataManager::SudokuSaveSystem()->DeleteSavedGame();
    UserDataSO& user = *DataManager::UserData();
    if (user.HasPassed48hFromLastSession()) {
        // Resetting the trigger before the tower opens makes skipping the ad count once.
        user.Reset48hSessionTrigger();
        ShowFallingTower();
    } else {
        DataManager::Ads()->ShowInterstitialAd(ShowFallingTower);
    }
}

void WinStreakContinueScreenController::NoAdAvailableOkButton() { _secondChance->DismissNotice(); }

WinStreakContinueScreenController* BuildWinStreakContinueScreen(platform::GameObject* p_parent) {
    using namespace platform;
    using G = E_SkinGroup;
    // Lives until the function returns, so the fields assigned after AddComponent fall within the
    // batch.
    SceneManager::WakeBatch batch;
    const boardui::PopupFrame frame = boardui::MessagePopup(p_parent, "WinStreakContinueScreen", {900, 1160});
    GameObject* card = frame.card->gameObject();
    auto* screen = frame.root->AddComponent<WinStreakContinueScreenController>();
    screen->screenObject = frame.content;
    screen->darkUnderlay = frame.underlay->gameObject();
    screen->cachedScreenName = E_ScreenName::WinStreakContinue;

    const boardui::PopupHead head = boardui::MessagePopupHead(card, {.badgeColor = G::error,
                                                                     .glyph = "stairs",
                                                                     .badgeTop = -50,
                                                                     .badgeSize = 170,
                                                                     .iconSize = 110,
                                                                     .titleKey = "game_over",
                                                                     .titleTop = -250,
                                                                     .titleFontSize = 68,
                                                                     .titleHeight = 90,
                                                                     .messageTop = -350,
                                                                     .messageWidth = 800,
                                                                     .messageHeight = 140});
    screen->_messageText = head.message;

    screen->_secondChance = BuildSecondChanceOffer(
        card, {.coins = "CoinsContinue", .video = "AdContinue"}, -540,
        [screen] { screen->CoinsContinueStreakButton(); }, [screen] { screen->AdContinueStreakButton(); });

    MultiTargetButton* giveUp = boardui::MultiButton(card, "GiveUp", "winstreak_give_up",
                                                     G::background_secondary, G::text_primary, 50, 46);
    ui::Place(giveUp->gameObject(), {0.5f, 1}, {0, -880}, {760, 130});
    giveUp->onClick.AddListener([screen] { screen->GiveUpButton(); });

    screen->_secondChance->BuildNoVideoNotice(card);
    return screen;
}

}  // namespace gridlark
