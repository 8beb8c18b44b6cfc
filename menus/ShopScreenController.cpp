/*
 * Builds the shop pop-up, fills it on opening and picks the interface mode to return to on
 * closing. BuildShopScreen copies the offers into ShopItemController objects, whose Start turns
 * the numbers into text once. The coin balance and the remove-ads card can change between visits,
 * so InitScreen refreshes them at each opening. The close button and the back button share
 * CloseShopScreen, which closes the shop first and then reads the screen stack to see what is left
 * below.
 */
#include "menus/ShopScreenController.h"

#include "engine/SudokuGameSO.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/Notation.h"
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
#include "services/ShopDataSO.h"
#include "services/UserInventorySO.h"
#include "services/UserProgressSO.h"

namespace gridlark {
namespace {

using namespace platform;
using G = E_SkinGroup;

// The offers as the game authors them: coins and the bonus shown beside them.
struct Offer {
    int32_t amount;
    // Zero means no bonus: the badge is then hidden and its text is never set.
    int32_t extra;
};
// The number of offers is repeated as the 4 in the height of FixedItems in BuildShopScreen, so
// both have to change together.
constexpr Offer kOffers[] = {{500, 0}, {1340, 10}, {3000, 20}, {7500, 35}};
constexpr float kRowHeight = 150, kRowGap = 18, kRemoveAdsHeight = 190;

bool InStack(E_ScreenName p_name) { return ScreensManager::Instance->IsScreenAtQueue(p_name); }

// Rows hang from the top of their parent at a step of 150 + 18 = 168, so the row with index 2
// starts at -336. The labels are created empty and get their text in ShopItemController::Start,
// which needs the values stored here.
ShopItemController* BuildOfferRow(GameObject* p_parent, int p_index, const Offer& p_offer) {
    Image* row = boardui::SkinImage(p_parent, "Offer" + std::to_string(p_index), G::background_secondary, 36);
    ui::Place(row->gameObject(), {0.5f, 1}, {0, -p_index * (kRowHeight + kRowGap)}, {800, kRowHeight});
    Image* coin = boardui::Icon(row->gameObject(), "Coin", "monetization_on", 76, G::text_shop_offer);
    ui::Place(coin->gameObject(), {0, 0.5f}, {40, 0}, {76, 76});
    auto* item = row->gameObject()->AddComponent<ShopItemController>();
    item->amountValue = p_offer.amount;
    item->amountValueLabel = boardui::SkinText(row->gameObject(), "Amount", "", 50, G::text_primary, true);
    ui::SetRect(item->amountValueLabel->gameObject(), {0, 0}, {1, 1}, {140, 0}, {-260, 0});
    item->amountValueLabel->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
    item->amountValueLabel->SetAutoSize(true, 40, 50);
    item->extraValue = p_offer.extra;
    Image* badge = boardui::SkinImage(row->gameObject(), "Extra", G::success, 30);
    ui::Place(badge->gameObject(), {1, 0.5f}, {-30, 0}, {210, 80});
    badge->gameObject()->SetActive(p_offer.extra > 0);
    item->extraValueLabel =
        boardui::SkinText(badge->gameObject(), "Label", "", 40, G::dialog_background_primary, true);
    item->extraValueLabel->rectTransform().Stretch();
    return item;
}

}  // namespace

void ShopItemController::Start() {
    // A value of zero or a missing label leaves the text as it was built, so an item can do
    // without either part.
    if (amountValue > 0 && amountValueLabel)
        amountValueLabel->SetText(
            boardui::KeyValueWith("amount_value", "{value}", Notation::SpacedNumber(amountValue)));
    if (extraValue > 0 && extraValueLabel)
        extraValueLabel->SetText(
            boardui::KeyValueWith("shop_item_extra_value", "{value}", std::to_string(extraValue)));
}

void ShopScreenController::ShowScreen(bool p_open) {
    ScreenBase::ShowScreen(p_open);
    if (!p_open) return;
    InitScreen();
    // Runs after the base call. With a game anywhere in the stack, its clock stops and the banner
    // goes away while the shop is in front.
    if (InStack(E_ScreenName::Game)) {
        DataManager::GameData()->PauseGameTimer();
        DataManager::Ads()->ShowBanner(false);
    }
}

void ShopScreenController::InitScreen() {
    coinsValueLabel->SetText(Notation::SpacedNumber(DataManager::UserInventory()->Coins()));
    const bool adsRemoved = DataManager::ShopData()->_areAdsRemoved;
    removeAdsGroupObject->SetActive(!adsRemoved);
    // The offers move up into the place of the hidden card: they start at 0 once ads are removed,
    // and otherwise at -(190 + 18) = -208, just below it.
    fixedItemsRectTransform->SetAnchoredPosition({0, adsRemoved ? 0 : -(kRemoveAdsHeight + kRowGap)});
}

void ShopScreenController::CloseShopScreen() {
    ScreensManager* screens = ScreensManager::Instance;
    screens->CloseCurrentScreen();
    // Read after the shop has closed and before AfterShop may open, so it describes the stack the
    // player returns to. The value is kept because it is needed twice below.
    const bool boostersOffer = InStack(E_ScreenName::RaForBoosters);
    // With a game result in the stack the mode is left as it is; otherwise it follows whether a
    // game is still there. The boosters offer comes last and so overrides both outcomes with game
    // mode.
    if (!InStack(E_ScreenName::GameResult))
        screens->SetGroupMode(InStack(E_ScreenName::Game) ? E_UIGroupMode::Game : E_UIGroupMode::Dashboard);
    if (boostersOffer) screens->SetGroupMode(E_UIGroupMode::Game);
    // The follow-up screen waits until at least one game has been completed and does not open on
    // top of the boosters offer.
    if (DataManager::UserProgress()->TotalCompletedGames() >= 1 && !boostersOffer)
        screens->ShowScreen(E_ScreenName::AfterShop);
}

ScreenBase* BuildShopScreen(GameObject* p_parent) {
    SceneManager::WakeBatch batch;
    const boardui::PopupFrame frame = boardui::MessagePopup(p_parent, "ShopScreen", {900, 1420});
    GameObject* card = frame.card->gameObject();
    auto* screen = frame.root->AddComponent<ShopScreenController>();
    // The controller is added to a ready-made pop-up frame, so the fields it shares with other
    // screens are filled in by hand here.
    screen->screenObject = frame.content;
    screen->darkUnderlay = frame.underlay->gameObject();
    screen->cachedScreenName = E_ScreenName::Shop;
    // The back button has its own hook so that it too restores the interface mode instead of
    // merely closing the pop-up.
    screen->OnBackButtonClose = [screen] { screen->CloseShopScreen(); };

    Text* title = boardui::KeyText(card, "Title", "shop_title", 64, G::text_primary, true);
    ui::Place(title->gameObject(), {0.5f, 1}, {0, -50}, {600, 90});
    shopui::CornerCloseButton(card, [screen] { screen->CloseShopScreen(); });
    screen->coinsValueLabel = shopui::CoinBalance(card);

    GameObject* offers = ui::CreateObject(card, "Offers");
    // Leaves 1420 - 170 - 290 = 960 units of the card. The remove-ads card with its gap takes 208
    // and the offers 4 * 168 = 672, which makes 880, so everything fits without scrolling.
    ui::SetRect(offers, {0, 0}, {1, 1}, {0, 170}, {0, -290});
    Image* removeAds = boardui::SkinImage(offers, "RemoveAds", G::dialog_background_secondary, 36);
    ui::Place(removeAds->gameObject(), {0.5f, 1}, {0, 0}, {800, kRemoveAdsHeight});
    Image* noAds = boardui::Icon(removeAds->gameObject(), "Icon", "block", 84, G::error);
    ui::Place(noAds->gameObject(), {0, 0.5f}, {36, 0}, {84, 84});
    Text* removeTitle =
        boardui::KeyText(removeAds->gameObject(), "Title", "shop_remove_ads", 46, G::text_primary, true);
    ui::SetRect(removeTitle->gameObject(), {0, 0.5f}, {1, 1}, {150, 0}, {-30, -10});
    removeTitle->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
    Text* removeNote = boardui::KeyText(removeAds->gameObject(), "Message", "shop_remove_ads_message", 34,
                                        G::dialog_message_text);
    ui::SetRect(removeNote->gameObject(), {0, 0}, {1, 0.5f}, {150, 10}, {-30, 0});
    removeNote->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
    removeNote->SetWrap(true);
    removeNote->SetAutoSize(true, 26, 34);
    screen->removeAdsGroupObject = removeAds->gameObject();

    GameObject* fixed = ui::CreateObject(offers, "FixedItems");
    ui::SetRect(fixed, {0, 1}, {1, 1}, {0, -4 * (kRowHeight + kRowGap)}, {0, 0});
    fixed->rectTransform().SetPivot({0.5f, 1});  // its anchored position is where its top row starts
    screen->fixedItemsRectTransform = &fixed->rectTransform();
    // The index sets both the row's place and its position in shopItemsList, so the list runs from
    // the top row down.
    for (int i = 0; i < static_cast<int>(std::size(kOffers)); ++i)
        screen->shopItemsList.push_back(BuildOfferRow(fixed, i, kOffers[i]));

    Text* note = boardui::KeyText(card, "Note", "shop_note", 34, G::dialog_message_text);
    ui::Place(note->gameObject(), {0.5f, 0}, {0, 50}, {800, 110});
    note->SetWrap(true);
    return screen;
}

}  // namespace gridlark
