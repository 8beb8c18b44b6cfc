#pragma once
// Shown when the player leaves the shop: free coins for watching a rewarded advertisement. The
// button waits (a loader) until an ad can be shown; the reward is granted by the server's reply to
// "free_coins". The screen stays open after the video.
#include "foundation/ScreenBase.h"

namespace gridlark {

class ButtonStatusAd;

class AfterShopScreenController final : public ScreenBase {
  public:
    ButtonStatusAd* freeCoinsStatus = nullptr;

    void ShowScreen(bool p_Open) override;
    void InitScreen();
    void EarnCoinsByAdButton();
};

ScreenBase* BuildAfterShopScreen(platform::GameObject* p_parent);

}  // namespace gridlark
