#pragma once
// The pop-up that pays the invited friends' rewards on the dashboard: 500 coins per friend who joined,
// flown to the coin counter, then one claim per friend reported to the server. The back key claims too.
#include "foundation/ScreenBase.h"

namespace gridlark::platform {
class RectTransform;
class Text;
}  // namespace gridlark::platform

namespace gridlark {

class InviteFriendsClaimRewardPopUpController final : public ScreenBase {
  public:
    platform::Text* messageLabel = nullptr;
    platform::RectTransform* claimButtonRectTransform = nullptr;

    void Awake() override;
    void ShowScreen(bool p_open) override;
    void ClaimButton();
};

// Registers the pop-up under Popup_InviteFriendsClaimReward.
void RegisterInviteFriendsClaimRewardPopUp();

}  // namespace gridlark
