#pragma once
// The shop: the player's coins and the coin offers. The game sells nothing for money: the offers show
// what coins come in, and a player who has completed a game leaves the shop through the after-shop
// screen's free coins for a video. With advertisements switched off the remove-ads group is hidden
// and the fixed offers move up to its place.
#include <cstdint>
#include <vector>

#include "foundation/ScreenBase.h"

namespace gridlark {

namespace platform {
class RectTransform;
class Text;
}  // namespace platform

// One offer row: its coins and the bonus percentage shown beside them.
class ShopItemController final : public platform::Component {
  public:
    int32_t amountValue = 0;
    platform::Text* amountValueLabel = nullptr;
    int32_t extraValue = 0;
    platform::Text* extraValueLabel = nullptr;

    void Start() override;
};

class ShopScreenController final : public ScreenBase {
  public:
    std::vector<ShopItemController*> shopItemsList;
    platform::Text* coinsValueLabel = nullptr;
    platform::GameObject* removeAdsGroupObject = nullptr;
    platform::RectTransform* fixedItemsRectTransform = nullptr;

    void ShowScreen(bool p_open) override;
    void InitScreen();
    // The close button: back to where the player was, then the free-coins offer after a first game.
    void CloseShopScreen();
};

ScreenBase* BuildShopScreen(platform::GameObject* p_parent);

}  // namespace gridlark
