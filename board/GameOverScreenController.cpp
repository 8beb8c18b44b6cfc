/*
 * Runs the screen shown after a lost board and builds its pop-up. ShowScreen pauses the game's
 * timer, picks the button that fits the kind of game and opens the second-chance offer; closing
 * the screen closes the offer too. From there the player can go on by coins or by a video, start a
 * new game, or restart a daily challenge. The offer calls back into this screen for the coin and
 * video buttons, and the screen asks the offer for the state of its video check.
 */
#include "board/GameOverScreenController.h"

#include "board/GameScreenController.h"
#include "board/SecondChanceOffer.h"
#include "engine/NewGameSO.h"
#include "engine/SudokuGameSO.h"
#include "events/DailyChallengeSO.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/MultiTargetButton.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreensManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/AdsManager.h"
#include "services/GameOverAPI.h"
#include "services/UserInventorySO.h"
#include "services/UserProgressSO.h"

namespace gridlark {
namespace {

// Asks DataManager at each call instead of keeping a pointer, so the ad callbacks, too, get the
// game that is current when they run.
SudokuGameSO* Game() { return DataManager::GameData(); }
bool IsDailyChallenge() { return Game()->SudokuType() == E_SudokuType::daily_challenges; }

}  // namespace

void GameOverScreenController::Awake() {
    ScreenBase::Awake();
    // A lost board is left only through its buttons.
    SetCanBackButtonCloseScreen(false);
}

// The builder has to set _secondChance before the first call, as both opening and closing use it.
void GameOverScreenController::ShowScreen(bool p_open) {
    ScreenBase::ShowScreen(p_open);
    if (!p_open) {
        _secondChance->Close();
        return;
    }
    const ScreenBase* game = ScreensManager::Instance->GetScreen(E_ScreenName::Game);
    // The game screen may be absent or closed, so the timer is paused only when that screen is
    // there and open.
    if (game && game->IsScreenOpen()) Game()->PauseGameTimer();
    _newGameButtonObject->SetActive(!IsDailyChallenge());
    _restartChallengeButtonObject->SetActive(IsDailyChallenge());
    // Worked out again at each opening, since the coins can have changed since the last one.
    _secondChance->coinsButton->SetInteractable(CanPayOrShop());
    _secondChance->Open();
}

// Short of coins, the coin button leads to the shop: without a shop in the game it takes no tap.
bool GameOverScreenController::CanPayOrShop() {
    if (DataManager::UserInventory()->HasCoinsToBuySecondChance() || ScreenCatalog::Find(E_ScreenName::Shop))
        return true;
    platform::Log::WarningOnce(
        "[GameOver] The coin second chance waits for coins: the game has no Shop screen yet");
    return false;
}

bool GameOverScreenController::IsPollingAd() const { return _secondChance->IsCheckingVideo(); }

void GameOverScreenController::CoinsSecondChanceButton() {
    // Short of coins, the tap opens the shop and ends there: no second chance is used and this
    // screen is not closed here.
    if (!DataManager::UserInventory()->HasCoinsToBuySecondChance()) {
        ScreensManager::Instance->ShowScreen(E_ScreenName::Shop);
        return;
    }
    // The game takes its second chance first, then the screen closes, and GameOverAPI is called
    // last. The video path keeps the same order.
    Game()->UseSecondChance(E_SecondChanceType::coins);
    ScreensManager::Instance->CloseCurrentScreen();
    GameOverAPI::UseSecondChance(E_SecondChanceType::coins);
}

void GameOverScreenController::AdSecondChanceButton() {
    // The first callback hands over to the offer's video check, the second grants the chance and
    // closes the screen. Starting the ad grants nothing by itself.
    DataManager::Ads()->ShowRewardedAd([this] { _secondChance->CheckVideo(); },
                                       [] {
                                           Game()->UseSecondChance(E_SecondChanceType::ad);
                                           ScreensManager::Instance->CloseCurrentScreen();
                                           GameOverAPI::UseSecondChance(E_SecondChanceType::ad);
                                       });
}

void GameOverScreenController::NewGameButton() {
    // The button's rectangle is handed over before the menu is shown. Unlike the restart, this
    // path does not close the game-over screen itself.
    DataManager::NewGameSO()->SetNewGamePositionType(E_NewGamePositionType::gameOver,
                                                     &_newGameButtonObject->rectTransform());
    ScreensManager::Instance->ShowScreen(E_ScreenName::NewGameWithProgress);
}

void GameOverScreenController::RestartChallengeButton() {
    // The whole restart sits in the callback, so the streak and the saved challenge stay as they
    // are until the ad call runs it.
    DataManager::Ads()->ShowInterstitialAd([] {
        // The difficulty is read from the lost game, so this comes before PlayDailyChallenge. The
        // saved challenge is likewise restarted before it is played.
        DataManager::UserProgress()->ResetWinStreak(E_SudokuType::daily_challenges, Game()->GameDifficulty());
        DataManager::DailyChallenge()->RestartSavedChallenge();
        ScreensManager::Instance->CloseCurrentScreen();
        Game()->PlayDailyChallenge();
        ScreensManager::Instance->ShowScreen(E_ScreenName::Game);
    });
}

void GameOverScreenController::NoAdAvailableOkButton() { _secondChance->DismissNotice(); }

GameOverScreenController* BuildGameOverScreen(platform::GameObject* p_parent) {
    using namespace platform;
    using G = E_SkinGroup;
    SceneManager::WakeBatch batch;
    const boardui::PopupFrame frame = boardui::MessagePopup(p_parent, "GameOverScreen", {900, 1180});
    GameObject* card = frame.card->gameObject();
    frame.card->SetShadow(boardui::SkinColor(G::board_border_primary_darker).WithAlpha(0.35f), {0, -12}, 56);
    // The component has to exist before the offer and the buttons are built, because their
    // handlers capture it.
    auto* screen = frame.root->AddComponent<GameOverScreenController>();
    screen->screenObject = frame.content;
    screen->darkUnderlay = frame.underlay->gameObject();
    screen->cachedScreenName = E_ScreenName::GameOver;

    boardui::MessagePopupHead(card, {.badgeColor = G::error,
                                     .glyph = "heart_broken",
                                     .badgeTop = -50,
                                     .badgeSize = 170,
                                     .iconSize = 110,
                                     .titleKey = "game_over",
                                     .titleTop = -250,
                                     .titleFontSize = 68,
                                     .titleHeight = 90,
                                     .messageKey = "game_over_message",
                                     .messageTop = -350,
                                     .messageWidth = 800,
                                     .messageHeight = 120});

    screen->_secondChance = BuildSecondChanceOffer(
        card, {.coins = "CoinsChance", .video = "AdChance"}, -520,
        [screen] { screen->CoinsSecondChanceButton(); }, [screen] { screen->AdSecondChanceButton(); });

    MultiTargetButton* newGame =
        boardui::MultiButton(card, "NewGame", "new_game", G::background_secondary, G::text_primary, 50, 46);
    ui::Place(newGame->gameObject(), {0.5f, 1}, {0, -860}, {760, 130});
    newGame->onClick.AddListener([screen] { screen->NewGameButton(); });
    screen->_newGameButtonObject = newGame->gameObject();
    MultiTargetButton* restart = boardui::MultiButton(card, "RestartChallenge", "restart",
                                                      G::background_secondary, G::text_primary, 50, 46);
    // Same place and size as New Game: ShowScreen leaves just one of the two active, Restart for a
    // daily challenge and New Game otherwise. A change to one position belongs in both.
    ui::Place(restart->gameObject(), {0.5f, 1}, {0, -860}, {760, 130});
    restart->onClick.AddListener([screen] { screen->RestartChallengeButton(); });
    screen->_restartChallengeButtonObject = restart->gameObject();

    screen->_secondChance->BuildNoVideoNotice(card);
    return screen;
}

}  // namespace gridlark
