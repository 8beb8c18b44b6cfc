#pragma once
// The settings page: the on/off switches of the player's options (three of them only for players outside
// the control group of their experiment), rows to how to play, the language, the contact page, the terms
// of service and the privacy options, and the app's version with the player's id at the bottom. Opened
// over a running game it pauses the game's timer and hides the banner until it closes. A row whose
// screen is not part of the game stays hidden. The account rows at the top sign in to or out of the
// device's platform sign-in (SignInOffer says which) and unlink it after a confirmation; each needs a
// connection. Turning the mistake limit on during a game that already went past it explains that this
// game stays without a limit.
#include <functional>
#include <vector>

#include "foundation/ScreenBase.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"
#include "services/AccountConnectAPI.h"

namespace gridlark::platform {
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace gridlark::platform

namespace gridlark {

class LocalizedLabel;
class SettingsSwitchController;

class SettingsScreenController final : public ScreenBase {
  public:
    static constexpr float SWITCH_HEIGHT = 156;
    static constexpr float SEPARATOR_HEIGHT = 100;
    static constexpr float BASE_AUTH_GROUP_HEIGHT = 170;
    static constexpr float REVOKE_AUTH_GROUP_HEIGHT = 320;

    // Set in the scene.
    platform::ScrollRect* screenScrollRect = nullptr;
    platform::RectTransform* screenContentRectTransform = nullptr;
    platform::Text* versionLabel = nullptr;
    platform::Text* userIdLabel = nullptr;
    std::vector<SettingsSwitchController*> _switchControllerList;
    platform::GameObject* _automaticAutocompleteObject = nullptr;
    platform::GameObject* _sudokuStreakCounterSwitchObject = nullptr;
    platform::GameObject* _displayScoreSwitchObject = nullptr;
    platform::GameObject* _howToPlayRowObject = nullptr;
    platform::GameObject* _languageRowObject = nullptr;
    platform::GameObject* _privacyRowObject = nullptr;
    platform::GameObject* _authHeadingObject = nullptr;
    platform::GameObject* _googleAuthButtonObject = nullptr;
    LocalizedLabel* _googleAuthButtonLabel = nullptr;
    platform::GameObject* _googleRevokeButtonObject = nullptr;
    platform::GameObject* _appleAuthButtonObject = nullptr;
    LocalizedLabel* _appleAuthButtonLabel = nullptr;
    platform::GameObject* _appleRevokeButtonObject = nullptr;
    // Shown directly over the page, outside the screen stack.
    ScreenBase* _revokePopup = nullptr;
    platform::Text* _revokePopupMessage = nullptr;
    ScreenBase* mistakesBlockedPopup = nullptr;
    // The page's rows from the top, each with its height; hidden rows take no room.
    std::vector<std::pair<platform::GameObject*, float>> _rows;

    void Awake() override;
    void ShowScreen(bool p_open) override;

    platform::Routine C_InitSwitchButtons();
    void UpdateDynamicTextsHandle();
    void HowToPlayButton();
    void ChangeLanguageButton();
    void AskForHelpButton();
    void TermsOfServiceButton();
    void Button_PrivacyOptions();
    void CloseCurrentScreen();

    // The account rows: shown for the offered providers, labelled by whether each is connected, with
    // the unlink row under a connected one.
    void UpdateAuthButtons();
    void AuthGoogleButton();
    void AuthAppleButton();
    void ButtonRevokeGoogle();
    void ButtonRevokeApple();
    // The unlink pop-up's confirm and cancel.
    void ButtonRevokeAccount();
    void ButtonDeclineRevoke();
    void AuthGoogleAction();
    void AuthAppleAction();
    void RevokeGoogleAction();
    void RevokeAppleAction();
    void GoogleSignInHandle(E_ConnectStatus p_status);
    void AppleSignInHandle(E_ConnectStatus p_status);
    void GoogleSignOutHandle();
    void AppleSingOutHandle();
    void MistakesBlockedHandle(bool p_state);

    // The page's rows stacked from the top; the content takes their height.
    void LayOutRows();

  private:
    bool OverGame() const;
    // Runs p_action once the device is online, else opens the no-internet pop-up.
    void WhenOnline(std::function<void()> p_action);
    void AuthAction(E_ConnectProvider p_provider);
    void AskToRevoke(E_ConnectProvider p_provider);
    // Shows a pop-up of the page over it and the bottom menu.
    void ShowPopup(ScreenBase& p_popup, bool p_open);

    E_ConnectProvider _revokeProvider = E_ConnectProvider::none;

    platform::RoutineHandle _switchesHandle;
};

// Registers the page under Settings.
void RegisterSettingsScreen();

}  // namespace gridlark
