#include "board/GameOverScreenController.h"

#include "board/GameScreenController.h"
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

using platform::Wait;

SudokuGameSO *Game() { return DataManager::GameData(); }
bool IsDailyChallenge() {
  return Game()->SudokuType() == E_SudokuType::daily_challenges;
}

} // namespace

void GameOverScreenController::Awake() {
  ScreenBase::Awake();
  // A lost board is left only through its buttons.
  SetCanBackButtonCloseScreen(false);
}

void GameOverScreenController::ShowScreen(bool p_open) {
  ScreenBase::ShowScreen(p_open);
  if (!p_open) {
    _adSecondChanceStatusHandle.Kill();
    DataManager::Ads()->ShowBanner(true);
    return;
  }
  const ScreenBase *game =
      ScreensManager::Instance->GetScreen(E_ScreenName::Game);
  if (game && game->IsScreenOpen())
    Game()->PauseGameTimer();
  _newGameButtonObject->SetActive(!IsDailyChallenge());
  _restartChallengeButtonObject->SetActive(IsDailyChallenge());
  noAvailableAdPopUp->SetActive(false);
  _coinsChanceButton->SetInteractable(CanPayOrShop());
  StartPolling();
  DataManager::Ads()->ShowBanner(false);
}

// Short of coins, the coin button leads to the shop: without a shop in the game
// it takes no tap.
bool GameOverScreenController::CanPayOrShop() {
  if (DataManager::UserInventory()->HasCoinsToBuySecondChance() ||
      ScreenCatalog::Find(E_ScreenName::Shop))
    return true;
  platform::Log::WarningOnce("[GameOver] The coin second chance waits for "
                             "coins: the game has no Shop screen yet");
  return false;
}

void GameOverScreenController::StartPolling() {
  _adSecondChanceStatusHandle.Start(this, C_PollRewardedAd(),
                                    platform::StartMode::Replace);
}

platform::Routine GameOverScreenController::C_PollRewardedAd() {
  adChanceActiveGroup->SetActive(false);
  adChanceLoaderGroup->SetActive(true);
  addChanceButton->SetInteractable(false);
  _retryCount = 0;
  while (!DataManager::Ads()->IsRewardedAdAvailable()) {
    co_await Wait::Seconds(1);
    if (++_retryCount >= AD_POLL_LIMIT) {
      noAvailableAdPopUp->SetActive(true);
      DataManager::Ads()->RequestRewardedAd();
      co_return;
    }
  }
  adChanceActiveGroup->SetActive(true);
  adChanceLoaderGroup->SetActive(false);
  addChanceButton->SetInteractable(true);
}

void GameOverScreenController::CoinsSecondChanceButton() {
  if (!DataManager::UserInventory()->HasCoinsToBuySecondChance()) {
    ScreensManager::Instance->ShowScreen(E_ScreenName::Shop);
    return;
  }
  Game()->UseSecondChance(E_SecondChanceType::coins);
  ScreensManager::Instance->CloseCurrentScreen();
  GameOverAPI::UseSecondChance(E_SecondChanceType::coins);
}

void GameOverScreenController::AdSecondChanceButton() {
  DataManager::Ads()->ShowRewardedAd(
      [this] { StartPolling(); },
      [] {
        Game()->UseSecondChance(E_SecondChanceType::ad);
        ScreensManager::Instance->CloseCurrentScreen();
        GameOverAPI::UseSecondChance(E_SecondChanceType::ad);
      });
}

void GameOverScreenController::NewGameButton() {
  DataManager::NewGameSO()->SetNewGamePositionType(
      E_NewGamePositionType::gameOver, &_newGameButtonObject->rectTransform());
  ScreensManager::Instance->ShowScreen(E_ScreenName::NewGameWithProgress);
}

void GameOverScreenController::RestartChallengeButton() {
  DataManager::Ads()->ShowInterstitialAd([] {
    DataManager::UserProgress()->ResetWinStreak(E_SudokuType::daily_challenges,
                                                Game()->GameDifficulty());
    DataManager::DailyChallenge()->RestartSavedChallenge();
    ScreensManager::Instance->CloseCurrentScreen();
    Game()->PlayDailyChallenge();
    ScreensManager::Instance->ShowScreen(E_ScreenName::Game);
  });
}

void GameOverScreenController::NoAdAvailableOkButton() {
  noAvailableAdPopUp->SetActive(false);
  StartPolling();
}

GameOverScreenController *BuildGameOverScreen(platform::GameObject *p_parent) {
  using namespace platform;
  using G = E_SkinGroup;
  SceneManager::WakeBatch batch;
  const boardui::PopupFrame frame =
      boardui::MessagePopup(p_parent, "GameOverScreen", {900, 1180});
  GameObject *card = frame.card->gameObject();
  frame.card->SetShadow(
      boardui::SkinColor(G::board_border_primary_darker).WithAlpha(0.35f),
      {0, -12}, 56);
  auto *screen = frame.root->AddComponent<GameOverScreenController>();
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

  MultiTargetButton *coins =
      boardui::MultiButton(card, "CoinsChance", "", G::primary,
                           G::dialog_background_primary, 50, 46);
  ui::Place(coins->gameObject(), {0.5f, 1}, {0, -520}, {760, 140});
  Text *coinsLabel =
      boardui::KeyText(coins->gameObject(), "Label", "second_chance", 46,
                       G::dialog_background_primary, true);
  ui::SetRect(coinsLabel->gameObject(), {0, 0}, {1, 1}, {40, 0}, {-230, 0});
  Image *coinIcon =
      boardui::Icon(coins->gameObject(), "Coin", "monetization_on", 64,
                    G::dialog_background_primary);
  ui::Place(coinIcon->gameObject(), {1, 0.5f}, {-160, 0}, {64, 64});
  Text *price = boardui::SkinText(coins->gameObject(), "Price", "100", 46,
                                  G::dialog_background_primary, true);
  ui::Place(price->gameObject(), {1, 0.5f}, {-40, 0}, {110, 80});
  coins->targetConfigs->targetTextList = {coinsLabel, price};
  coins->onClick.AddListener([screen] { screen->CoinsSecondChanceButton(); });
  screen->_coinsChanceButton = coins;

  MultiTargetButton *video = boardui::MultiButton(
      card, "AdChance", "", G::success, G::dialog_background_primary, 50, 46);
  ui::Place(video->gameObject(), {0.5f, 1}, {0, -690}, {760, 140});
  screen->addChanceButton = video;
  GameObject *active = ui::CreateStretched(video->gameObject(), "Active");
  Text *videoLabel = boardui::KeyText(active, "Label", "second_chance", 46,
                                      G::dialog_background_primary, true);
  ui::SetRect(videoLabel->gameObject(), {0, 0}, {1, 1}, {40, 0}, {-150, 0});
  Image *play = boardui::Icon(active, "Video", "smart_display", 72,
                              G::dialog_background_primary);
  ui::Place(play->gameObject(), {1, 0.5f}, {-70, 0}, {72, 72});
  screen->adChanceActiveGroup = active;
  GameObject *loader = ui::CreateStretched(video->gameObject(), "Loader");
  boardui::Icon(loader, "Wait", "hourglass_top", 72,
                G::dialog_background_primary);
  screen->adChanceLoaderGroup = loader;
  video->targetConfigs->targetTextList = {videoLabel};
  video->onClick.AddListener([screen] { screen->AdSecondChanceButton(); });

  MultiTargetButton *newGame =
      boardui::MultiButton(card, "NewGame", "new_game", G::background_secondary,
                           G::text_primary, 50, 46);
  ui::Place(newGame->gameObject(), {0.5f, 1}, {0, -860}, {760, 130});
  newGame->onClick.AddListener([screen] { screen->NewGameButton(); });
  screen->_newGameButtonObject = newGame->gameObject();
  MultiTargetButton *restart =
      boardui::MultiButton(card, "RestartChallenge", "restart",
                           G::background_secondary, G::text_primary, 50, 46);
  ui::Place(restart->gameObject(), {0.5f, 1}, {0, -860}, {760, 130});
  restart->onClick.AddListener([screen] { screen->RestartChallengeButton(); });
  screen->_restartChallengeButtonObject = restart->gameObject();

  // The no-video notice lies over the buttons, inside the card.
  Image *notice =
      boardui::SkinImage(card, "NoVideo", G::dialog_background_secondary, 48);
  ui::Place(notice->gameObject(), {0.5f, 0}, {0, 40}, {820, 560});
  notice->SetRaycastTarget(true);
  boardui::Icon(notice->gameObject(), "Icon", "videocam_off", 90,
                G::grayscale_dark)
      ->rectTransform()
      .SetAnchoredPosition({0, 150});
  Text *noVideo =
      boardui::KeyText(notice->gameObject(), "Message", "no_video_available",
                       44, G::dialog_message_text);
  noVideo->SetWrap(true);
  ui::Place(noVideo->gameObject(), {0.5f, 0.5f}, {0, 10}, {740, 120});
  MultiTargetButton *ok =
      boardui::MultiButton(notice->gameObject(), "Ok", "ok", G::primary,
                           G::dialog_background_primary, 50, 46);
  ui::Place(ok->gameObject(), {0.5f, 0}, {0, 50}, {440, 120});
  ok->onClick.AddListener([screen] { screen->NoAdAvailableOkButton(); });
  screen->noAvailableAdPopUp = notice->gameObject();
  notice->gameObject()->SetActive(false);
  return screen;
}

} // namespace gridlark
