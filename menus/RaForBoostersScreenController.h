#pragma once
// The boosters offer over the game screen: packs of 2, 5 or 10 hints or bombs for coins, or one for a
// rewarded video. A pack the player cannot pay for opens the shop. The game timer waits while the
// offer is open.
#include <cstdint>
#include <vector>

#include "foundation/ScreenBase.h"
#include "platform/core/Event.h"

namespace gridlark {

namespace platform {
class Image;
class Text;
}  // namespace platform

class ButtonStatusAd;

class RaForBoostersScreenController final : public ScreenBase {
  public:
    platform::Text* titleText = nullptr;
    std::vector<platform::Image*> boosterIconImageList;
    platform::Text* valuex2Text = nullptr;
    platform::Text* valuex5Text = nullptr;
    platform::Text* valuex10Text = nullptr;
    platform::Text* _coinsValueLabel = nullptr;
    ButtonStatusAd* adStatus = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void ShowScreen(bool p_open) override;
    void InitScreen();
    void InitUIForBooster();
    void AdButton();
    void BuyBoosterButton(int32_t p_Amount);
    void ProcessBoosterGot(int32_t p_Amount, int32_t p_BoosterType);

  private:
    void CoinsModifiedHandler(int32_t p_coins);

    int _cachedCoinsValue = 0;
    platform::Subscription _coinsModified;
};

ScreenBase* BuildRaForBoostersScreen(platform::GameObject* p_parent);

}  // namespace gridlark
