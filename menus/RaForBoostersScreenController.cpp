/*
 * Offers packs of hints or bombs for coins, or a single one for a rewarded video, on top of a
 * running game. Which booster is on offer is not stored here but read from RaForBoostersSO
 * whenever it is needed. Opening fills in the title, icons and prices, starts the video button's
 * status check and pauses the game timer; closing undoes the last two. Both ways of getting a
 * booster end in ProcessBoosterGot, which grants it, sends it flying to the game's action bar and
 * closes the offer.
 */
#include "menus/RaForBoostersScreenController.h"

#include "board/GameScreenController.h"
#include "board/SudokuActionButtonsManager.h"
#include "engine/SudokuGameSO.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/E_ItemType.h"
#include "foundation/LocalizationManager.h"
#include "foundation/MasterCanvasManager.h"
#include "foundation/MultiTargetButton.h"
#include "foundation/Notation.h"
#include "foundation/ScreensManager.h"
#include "menus/ShopUi.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/AdsManager.h"
#include "services/ButtonStatusAd.h"
#include "services/RaForBoostersSO.h"
#include "services/UserInventorySO.h"

namespace gridlark {
namespace {

using namespace platform;
using G = E_SkinGroup;

constexpr int32_t kHint = static_cast<int32_t>(E_ItemType::hint);
constexpr int32_t kBomb = static_cast<int32_t>(E_ItemType::bomb);
constexpr const char* kHintGlyph = "lightbulb";
constexpr const char* kBombGlyph = "flare";

int32_t Booster() { return DataManager::RaForBoosters()->BoosterToBuy(); }

GameScreenController* GameScreen() {
    return ScreensManager::Instance->GetScreen<GameScreenController>(E_ScreenName::Game);
}

// Everything that is not a bomb is priced as a hint, so callers check first that the booster is
// one of the two kinds.
int32_t PriceOf(int32_t p_amount, int32_t p_booster) {
    return p_booster == kBomb ? RaForBoostersSO::GetBombsCoinValue(p_amount)
                              : RaForBoostersSO::GetHintsCoinValue(p_amount);
}

}  // namespace

void RaForBoostersScreenController::Awake() {
    ScreenBase::Awake();
    _coinsModified = UserInventorySO::OnCoinsModified.Subscribe(
        [this](int32_t p_coins) { CoinsModifiedHandler(p_coins); });
}

void RaForBoostersScreenController::OnDestroy() {
    _coinsModified.Reset();
    // The status button is attached late in the build, so teardown allows for a screen that never
    // received one.
    if (adStatus) adStatus->StopCheck();
}

void RaForBoostersScreenController::CoinsModifiedHandler(int32_t p_coins) {
    // Rolls the label between the balance cached when the offer was last drawn and the new one.
    // The label check covers a coin event that arrives before the build has set it.
    if (_coinsValueLabel) Notation::RollNumbers(p_coins, _cachedCoinsValue, _coinsValueLabel);
}

// Opening and closing must stay paired: the open branch pauses the timer and starts the ad check,
// and the close path resumes and stops them. Both paths use adStatus without a null check, so the
// build has to set it before the screen is first shown.
void RaForBoostersScreenController::ShowScreen(bool p_open) {
    ScreenBase::ShowScreen(p_open);
    if (p_open) {
        InitScreen();
        DataManager::GameData()->PauseGameTimer();
        return;
    }
    DataManager::GameData()->ResumeGameTimer();
    adStatus->StopCheck();
}

void RaForBoostersScreenController::InitScreen() {
    InitUIForBooster();
    adStatus->CheckButtonStatus();
}

void RaForBoostersScreenController::InitUIForBooster() {
    _cachedCoinsValue = DataManager::UserInventory()->Coins();
    _coinsValueLabel->SetText(Notation::SpacedNumber(_cachedCoinsValue));
    const int32_t booster = Booster();
    // With any other booster type only the balance is refreshed; the title, icons and prices keep
    // what they showed before.
    if (booster != kHint && booster != kBomb) return;
    titleText->SetText(
        LocalizationManager::GetKeyValue(booster == kBomb ? "get_bombs_upper" : "get_hints_upper"));
    const auto sprite = SpriteRegistry::Shared().Icon(booster == kBomb ? kBombGlyph : kHintGlyph);
    // The build gives each pack the hint glyph, so the icons are set on every opening to match the
    // current booster.
    for (Image* icon : boosterIconImageList) icon->SetSprite(sprite);
    valuex2Text->SetText(Notation::SpacedNumber(PriceOf(2, booster)));
    valuex5Text->SetText(Notation::SpacedNumber(PriceOf(5, booster)));
    valuex10Text->SetText(Notation::SpacedNumber(PriceOf(10, booster)));
}

// The first callback only refreshes the video button's status. The second one grants the reward,
// one booster, after a delay of half a second.
void RaForBoostersScreenController::AdButton() {
    DataManager::Ads()->ShowRewardedAd([this] { adStatus->CheckButtonStatus(); },
                                       [this] {
                                           GameScreenController* game = GameScreen();
                                           // Back-key closing of the game screen is switched off
                                           // for the delay and switched on again after the grant,
                                           // so the player cannot leave the game in between.
                                           if (game) game->ChangeCanBackButtonCloseScreen(false);
                                           Scheduler::Current().CallDelayed(this, 0.5, [this] {
                                               DataManager::GameData()->ResumeGameTimer();
                                               ProcessBoosterGot(1, Booster());
                                               // The game screen is looked up again instead of
                                               // capturing the earlier pointer, so nothing is held
                                               // across the delay and a missing screen is simply
                                               // skipped.
                                               if (GameScreenController* later = GameScreen())
                                                   later->ChangeCanBackButtonCloseScreen(true);
                                           });
                                       });
}

void RaForBoostersScreenController::BuyBoosterButton(int32_t p_Amount) {
    const int32_t booster = Booster();
    if (booster != kHint && booster != kBomb) return;
    const int32_t price = PriceOf(p_Amount, booster);
    // A price of 0 counts as no valid price and never as a free pack. Having exactly the price is
    // enough: with a price of 100, 100 coins buy the pack and 99 open the shop. The shop opens
    // without this method closing the offer.
    if (price == 0 || DataManager::UserInventory()->Coins() < price) {
        ScreensManager::Instance->ShowScreen(E_ScreenName::Shop);
        return;
    }
    ProcessBoosterGot(p_Amount, booster);
}

// The grant comes first and does not depend on the animation: without a game screen, action bar or
// master canvas only the flight is left out.
void RaForBoostersScreenController::ProcessBoosterGot(int32_t p_Amount, int32_t p_BoosterType) {
    DataManager::RaForBoosters()->ProcessBoosterGotByCoins(p_Amount, p_BoosterType);
    GameScreenController* game = GameScreen();
    SudokuActionButtonsManager* bar = game ? game->actionButtonsManager : nullptr;
    if (bar && MasterCanvasManager::Instance) {
        GameObject* target = p_BoosterType == kHint ? bar->hintsAmountObject : bar->bombsGroupObject;
        // The flight starts from this popup's own rectangle, so it is launched before the popup
        // closes.
        MasterCanvasManager::Instance->ShowFlyingItems(static_cast<E_ItemType>(p_BoosterType), p_Amount,
                                                       &screenObject->rectTransform(),
                                                       &target->rectTransform(), 0.01f);
    }
    ScreensManager::Instance->CloseCurrentScreen();
    DataManager::GameData()->ResumeGameTimer();
}

ScreenBase* BuildRaForBoostersScreen(GameObject* p_parent) {
    SceneManager::WakeBatch batch;
    const boardui::PopupFrame frame = boardui::MessagePopup(p_parent, "BoostersOffer", {900, 1060});
    GameObject* card = frame.card->gameObject();
    auto* screen = frame.root->AddComponent<RaForBoostersScreenController>();
    screen->screenObject = frame.content;
    screen->darkUnderlay = frame.underlay->gameObject();
    screen->cachedScreenName = E_ScreenName::RaForBoosters;

    screen->titleText = boardui::SkinText(card, "Title", "", 60, G::text_primary, true);
    ui::Place(screen->titleText->gameObject(), {0.5f, 1}, {0, -50}, {640, 90});
    shopui::CornerCloseButton(card, [] { ScreensManager::Instance->CloseCurrentScreen(); });
    screen->_coinsValueLabel = shopui::CoinBalance(card);

    // Pointers to the label members let the loop below fill them by index. Their order must match
    // kAmounts, and the amounts must match those InitUIForBooster prices, or a pack would show one
    // price and charge another.
    Text** prices[] = {&screen->valuex2Text, &screen->valuex5Text, &screen->valuex10Text};
    constexpr int32_t kAmounts[] = {2, 5, 10};
    for (int i = 0; i < 3; ++i) {
        const int32_t amount = kAmounts[i];
        MultiTargetButton* pack = boardui::MultiButton(card, "Pack" + std::to_string(amount), "",
                                                       G::background_primary, G::text_primary, 40, 40);
        // The packs stand 170 apart and are 150 high, which leaves gaps of 20: their offsets are
        // -300, -470 and -640.
        ui::Place(pack->gameObject(), {0.5f, 1}, {0, -300.0f - i * 170}, {800, 150});
        Image* icon = boardui::Icon(pack->gameObject(), "Icon", kHintGlyph, 80, G::primary);
        ui::Place(icon->gameObject(), {0, 0.5f}, {40, 0}, {80, 80});
        screen->boosterIconImageList.push_back(icon);
        Text* count = boardui::SkinText(pack->gameObject(), "Amount", "x" + std::to_string(amount), 50,
                                        G::text_primary, true);
        ui::Place(count->gameObject(), {0, 0.5f}, {150, 0}, {160, 80});
        Image* price = boardui::SkinImage(pack->gameObject(), "Price", G::primary, 34);
        ui::Place(price->gameObject(), {1, 0.5f}, {-30, 0}, {260, 96});
        Image* priceCoin =
            boardui::Icon(price->gameObject(), "Coin", "monetization_on", 52, G::dialog_background_primary);
        ui::Place(priceCoin->gameObject(), {0, 0.5f}, {18, 0}, {52, 52});
        *prices[i] =
            boardui::SkinText(price->gameObject(), "Value", "", 44, G::dialog_background_primary, true);
        // The left inset of 76 keeps the number clear of the coin, which sits at 18 and is 52
        // wide.
        ui::SetRect((*prices[i])->gameObject(), {0, 0}, {1, 1}, {76, 0}, {-14, 0});
        pack->onClick.AddListener([screen, amount] { screen->BuyBoosterButton(amount); });
    }

    screen->adStatus =
        shopui::VideoButton(card, "AdButton", "booster_by_video", 800, [screen] { screen->AdButton(); });
    return screen;
}

}  // namespace gridlark
