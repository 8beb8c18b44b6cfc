#pragma once
// The sign-in screen (reached from the top bar's feature slot): links the game account with the
// device's platform sign-in. The first connection of each platform pays 200 coins, which fly to the top
// bar's balance; a sign-in started from the settings page pays it too, since the screen listens for
// every sign-in result while it exists (it is built with the dashboard).
#include "foundation/ScreenBase.h"
#include "services/AccountConnectAPI.h"

namespace gridlark::platform {
class RectTransform;
class Text;
}  // namespace gridlark::platform

namespace gridlark {

class SignInScreenController final : public ScreenBase {
  public:
    // Set in the scene.
    platform::Text* _titleLabel = nullptr;
    platform::RectTransform* _coinsStartingPosition = nullptr;

    void Awake() override;
    void ShowScreen(bool p_Open) override;
    void SignInButton();
    void SignInHandle(E_ConnectProvider p_provider, E_ConnectStatus p_status);
};

// Registers the screen under FeatureFacebookLogin, built at start so that it hears every sign-in.
void RegisterSignInScreen();

}  // namespace gridlark
