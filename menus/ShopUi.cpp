/*
 * Builds three reusable pieces on a card that the caller passes in. Each function creates its
 * widgets under that card, places them by an anchor and an offset, and connects the caller's
 * action where there is one. Nothing is kept here, so the returned label or status is the caller's
 * handle for changing the piece later.
 */
#include "menus/ShopUi.h"

#include "foundation/BoardUi.h"
#include "foundation/MultiTargetButton.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/ButtonStatusAd.h"

namespace gridlark::shopui {

using namespace platform;
using G = E_SkinGroup;

void CornerCloseButton(GameObject* p_card, std::function<void()> p_action) {
    Button* close = boardui::SkinButton(p_card, "Close", "", G::grayscale_light, G::text_primary, 40, 40);
    ui::Place(close->gameObject(), {1, 1}, {-30, -30}, {100, 100});
    boardui::Icon(close->gameObject(), "Icon", "close", 60, G::text_primary);
    close->onClick.AddListener(std::move(p_action));
}

Text* CoinBalance(GameObject* p_card) {
    Image* balance = boardui::SkinImage(p_card, "Balance", G::background_primary, 40);
    ui::Place(balance->gameObject(), {0.5f, 1}, {0, -160}, {420, 96});
    Image* coin = boardui::Icon(balance->gameObject(), "Coin", "monetization_on", 64, G::text_shop_offer);
    ui::Place(coin->gameObject(), {0, 0.5f}, {24, 0}, {64, 64});
    Text* value = boardui::SkinText(balance->gameObject(), "Value", "0", 48, G::text_primary, true);
    // The left inset of 100 keeps the number clear of the coin at the plate's left edge; the text
    // stays "0" until the caller sets it.
    ui::SetRect(value->gameObject(), {0, 0}, {1, 1}, {100, 0}, {-24, 0});
    return value;
}

ButtonStatusAd* VideoButton(GameObject* p_card, const std::string& p_name, const std::string& p_key,
                            float p_width, std::function<void()> p_action) {
    MultiTargetButton* video =
        boardui::MultiButton(p_card, p_name, "", G::success, G::dialog_background_primary, 50, 46);
    ui::Place(video->gameObject(), {0.5f, 0}, {0, 60}, {p_width, 140});
    video->onClick.AddListener(std::move(p_action));
    ButtonStatusAd* status = BuildVideoButtonLooks(video, p_key, 44, 140, 60);
    // The status comes out of BuildVideoButtonLooks, so the looks must be built first; callers
    // receive a button that is already initialised.
    status->InitButtonStatus();
    return status;
}

}  // namespace gridlark::shopui
