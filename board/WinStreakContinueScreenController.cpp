#include "board/WinStreakContinueScreenController.h"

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

using platform::Wait;

// The second chance paid, in this order: the game goes on, the screen closes,
// the tower gets its level back, and the server hears of it.
void ContinueStreak(E_SecondChanceType p_currency) {
  DataManager::GameData()->UseSecondChance(p_currency);
  ScreensManager::Instance->CloseCurrentScreen();
  DataManager::WinStreakEvent()->SecondChanceUsed();
  WinStreakEventAPI::UseSecondChance(p_currency);
}

void ShowFallingTower() {
  ScreensManager::Instance->CloseAllScreens();
  ScreensManager::Instance->ShowScreen(E_ScreenName::WinStreakEvent);
}

} // namespace

void WinStreakContinueScreenController::Awake() {
  ScreenBase::Awake();
  // A lost tower game is left only through the screen's buttons.
  SetCanBackButtonCloseScreen(false);
}

void WinStreakContinueScreenController::ShowScreen(bool p_open) {
  ScreenBase::ShowScreen(p_open);
  if (!p_open) {
    _adContinueStreakStatusHandle.Kill();
    DataManager::Ads()->ShowBanner(true);
    return;
  }
  const ScreenBase *game =
      ScreensManager::Instance->GetScreen(E_ScreenName::Game);
  if (game && game->IsScreenOpen())
    DataManager::GameData()->PauseGameTimer();
  _noAdPopUp->SetActive(false);
  StartAdPoll();
  DataManager::Ads()->ShowBanner(false);
  _messageText->SetText(
      LocalizationManager::GetKeyValue("win_streak_over_description_3"));
}

void WinStreakContinueScreenController::StartAdPoll() {
  _adContinueStreakStatusHandle.Start(this, C_AdContinueStatus(),
                                      platform::StartMode::Replace);
}

// Looks for a video at once and then once a second; the notice shows after the
// tenth failed look.
platform::Routine WinStreakContinueScreenController::C_AdContinueStatus() {
  _adActiveGroup->SetActive(false);
  _adLoaderGroup->SetActive(true);
  _adButton->SetInteractable(false);
  for (_retryCount = 0; !DataManager::Ads()->IsRewardedAdAvailable();) {
    co_await Wait::Seconds(1);
    if (++_retryCount < AD_POLL_LIMIT)
      continue;
    _noAdPopUp->SetActive(true);
    DataManager::Ads()->RequestRewardedAd();
    co_return;
  }
  _adLoaderGroup->SetActive(false);
  _adActiveGroup->SetActive(true);
  _adButton->SetInteractable(true);
}

void WinStreakContinueScreenController::CoinsContinueStreakButton() {
  if (DataManager::UserInventory()->HasCoinsToBuySecondChance()) {
    ContinueStreak(E_SecondChanceType::coins);
  } else {
    ScreensManager::Instance->ShowScreen(E_ScreenName::Shop);
  }
}

void WinStreakContinueScreenController::AdContinueStreakButton() {
  DataManager::Ads()->ShowRewardedAd(
      [this] { StartAdPoll(); },
      [] { ContinueStreak(E_SecondChanceType::ad); });
}

void WinStreakContinueScreenController::GiveUpButton() {
  DataManager::GameData()->ResetData();
  DataManager::SudokuSaveSystem()->DeleteSavedGame();
  UserDataSO &user = *DataManager::UserData();
  if (user.HasPassed48hFromLastSession()) {
    user.Reset48hSessionTrigger();
    ShowFallingTower();
  } else {
    DataManager::Ads()->ShowInterstitialAd(ShowFallingTower);
  }
}

void WinStreakContinueScreenController::NoAdAvailableOkButton() {
  _noAdPopUp->SetActive(false);
  StartAdPoll();
}

WinStreakContinueScreenController *
BuildWinStreakContinueScreen(platform::GameObject *p_parent) {
  using namespace platform;
  using G = E_SkinGroup;
  SceneManager::WakeBatch batch;
  const boardui::PopupFrame frame =
      boardui::MessagePopup(p_parent, "WinStreakContinueScreen", {900, 1160});
  GameObject *card = frame.card->gameObject();
  auto *screen = frame.root->AddComponent<WinStreakContinueScreenController>();
  screen->screenObject = frame.content;
  screen->darkUnderlay = frame.underlay->gameObject();
  screen->cachedScreenName = E_ScreenName::WinStreakContinue;

  const boardui::PopupHead head =
      boardui::MessagePopupHead(card, {.badgeColor = G::error,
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

  MultiTargetButton *coins =
      boardui::MultiButton(card, "CoinsContinue", "", G::primary,
                           G::dialog_background_primary, 50, 46);
  ui::Place(coins->gameObject(), {0.5f, 1}, {0, -540}, {760, 140});
  Text *coinsLabel =
      boardui::KeyText(coins->gameObject(), "Label", "second_chance", 46,
                       G::dialog_background_primary, true);
  ui::SetRect(coinsLabel->gameObject(), {0, 0}, {1, 1}, {40, 0}, {-230, 0});
  boardui::Icon(coins->gameObject(), "Coin", "monetization_on", 64,
                G::dialog_background_primary)
      ->rectTransform()
      .SetAnchoredPosition({190, 0});
  Text *price = boardui::SkinText(coins->gameObject(), "Price", "100", 46,
                                  G::dialog_background_primary, true);
  ui::Place(price->gameObject(), {1, 0.5f}, {-40, 0}, {110, 80});
  coins->targetConfigs->targetTextList = {coinsLabel, price};
  coins->onClick.AddListener([screen] { screen->CoinsContinueStreakButton(); });

  MultiTargetButton *video = boardui::MultiButton(
      card, "AdContinue", "", G::success, G::dialog_background_primary, 50, 46);
  ui::Place(video->gameObject(), {0.5f, 1}, {0, -710}, {760, 140});
  screen->_adButton = video;
  GameObject *active = ui::CreateStretched(video->gameObject(), "Active");
  Text *videoLabel = boardui::KeyText(active, "Label", "second_chance", 46,
                                      G::dialog_background_primary, true);
  ui::SetRect(videoLabel->gameObject(), {0, 0}, {1, 1}, {40, 0}, {-150, 0});
  boardui::Icon(active, "Video", "smart_display", 72,
                G::dialog_background_primary)
      ->rectTransform()
      .SetAnchoredPosition({290, 0});
  screen->_adActiveGroup = active;
  GameObject *loader = ui::CreateStretched(video->gameObject(), "Loader");
  boardui::Icon(loader, "Wait", "hourglass_top", 72,
                G::dialog_background_primary);
  screen->_adLoaderGroup = loader;
  video->targetConfigs->targetTextList = {videoLabel};
  video->onClick.AddListener([screen] { screen->AdContinueStreakButton(); });

  MultiTargetButton *giveUp =
      boardui::MultiButton(card, "GiveUp", "winstreak_give_up",
                           G::background_secondary, G::text_primary, 50, 46);
  ui::Place(giveUp->gameObject(), {0.5f, 1}, {0, -880}, {760, 130});
  giveUp->onClick.AddListener([screen] { screen->GiveUpButton(); });

  Image *notice =
      boardui::SkinImage(card, "NoVideo", G::dialog_background_secondary, 48);
  ui::Place(notice->gameObject(), {0.5f, 0}, {0, 40}, {820, 560});
  notice->SetRaycastTarget(true);
  Text *noVideo =
      boardui::KeyText(notice->gameObject(), "Message", "no_video_available",
                       44, G::dialog_message_text);
  noVideo->SetWrap(true);
  ui::Place(noVideo->gameObject(), {0.5f, 0.5f}, {0, 60}, {740, 200});
  MultiTargetButton *ok =
      boardui::MultiButton(notice->gameObject(), "Ok", "ok", G::primary,
                           G::dialog_background_primary, 50, 46);
  ui::Place(ok->gameObject(), {0.5f, 0}, {0, 50}, {440, 120});
  ok->onClick.AddListener([screen] { screen->NoAdAvailableOkButton(); });
  screen->_noAdPopUp = notice->gameObject();
  notice->gameObject()->SetActive(false);
  return screen;
}

} // namespace gridlark
