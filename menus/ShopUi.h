#pragma once
// The pieces the shop, the after-shop screen and the boosters offer share: the round close button in
// a card's corner, the coin balance under the title and a rewarded-video button with its loader.
#include <functional>
#include <string>

namespace gridlark {

namespace platform {
class GameObject;
class Text;
}  // namespace platform

class ButtonStatusAd;

namespace shopui {

void CornerCloseButton(platform::GameObject* p_card, std::function<void()> p_action);
// The balance's label, under the title.
platform::Text* CoinBalance(platform::GameObject* p_card);
// A video button at the card's bottom; its status switches between the loader and the active look.
ButtonStatusAd* VideoButton(platform::GameObject* p_card, const std::string& p_name, const std::string& p_key,
                            float p_width, std::function<void()> p_action);

}  // namespace shopui
}  // namespace gridlark
