/*
 * Offers free coins for a rewarded ad and keeps the offer's button in step with the ad's state.
 * Opening starts the status check and closing stops it; a tap runs the ad, whose callbacks recheck
 * the button and claim the coins. The builder wires the frame and the button into the screen
 * before it is first shown.
 */
#include "menus/AfterShopScreenController.h"

#include "engine/SudokuGameSO.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/MultiTargetButton.h"
#include "foundation/ScreensManager.h"
#include "menus/ShopUi.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/AdsManager.h"
#include "services/ButtonStatusAd.h"
#include "services/ShopAPI.h"

namespace gridlark {
namespace {

using namespace platform;
using G = E_SkinGroup;

}  // namespace

void AfterShopScreenController::ShowScreen(bool p_Open) {
    ScreenBase::ShowScreen(p_Open);
    if (p_Open) {
        InitScreen();
        return;
    }
    // The check started by InitScreen must not go on for a closed screen.
    freeCoinsStatus->StopCheck();
    // Only with a game in the queue is there a timer to resume and a banner to bring back; closed
    // from elsewhere, the screen touches neither.
    if (ScreensManager::Instance->IsScreenAtQueue(E_ScreenName::Game)) {
        DataManager::GameData()->ResumeGameTimer();
        DataManager::Ads()->ShowBanner(true);
    }
}

void AfterShopScreenController::InitScreen() { freeCoinsStatus->CheckButtonStatus(); }

void AfterShopScreenController::EarnCoinsByAdButton() {
    // The two callbacks are separate: the first only refreshes the button, the second only sends
    // the claim. The first captures this, so the screen has to exist until the ad reports back.
    DataManager::Ads()->ShowRewardedAd([this] { freeCoinsStatus->CheckButtonStatus(); },
                                       [] { ShopAPI::ClaimShopFreeCoins(); });
}

ScreenBase* BuildAfterShopScreen(GameObject* p_parent) {
    // Held until the return, so the batch spans the whole build, including the fields set after
    // AddComponent.
    SceneManager::WakeBatch batch;
    const boardui::PopupFrame frame = boardui::MessagePopup(p_parent, "AfterShopScreen", {860, 780});
    GameObject* card = frame.card->gameObject();
    auto* screen = frame.root->AddComponent<AfterShopScreenController>();
    screen->screenObject = frame.content;
    screen->darkUnderlay = frame.underlay->gameObject();
    screen->cachedScreenName = E_ScreenName::AfterShop;
    boardui::MessagePopupHead(card, {.badgeColor = G::text_shop_offer,
                                     .glyph = "monetization_on",
                                     .badgeTop = -50,
                                     .badgeSize = 160,
                                     .iconSize = 110,
                                     .titleKey = "free_coins_title",
                                     .titleTop = -230,
                                     .titleFontSize = 60,
                                     .titleHeight = 90,
                                     .messageKey = "free_coins_message",
                                     .messageTop = -330,
                                     .messageWidth = 760,
                                     .messageHeight = 120});
    shopui::CornerCloseButton(card, [] { ScreensManager::Instance->CloseCurrentScreen(); });
    // ShowScreen uses freeCoinsStatus without a null check on both opening and closing, so it has
    // to be set here.
    screen->freeCoinsStatus = shopui::VideoButton(card, "FreeCoins", "free_coins_button", 700,
                                                  [screen] { screen->EarnCoinsByAdButton(); });
    return screen;
}

}  // namespace gridlark
