#pragma once
// The offer, once at start-up, to take over the earlier account of this device that the registration
// reply named. Yes switches to it; no asks for confirmation first and keeps the new account. Every
// answer, and leaving the app while the offer is open, restarts the game.
#include "foundation/ScreenBase.h"

namespace gridlark::platform {
class GameObject;
}  // namespace gridlark::platform

namespace gridlark {

class LocalizeString;

class RecoverableAccountDialogController final : public ScreenBase {
  public:
    // Set in the scene.
    LocalizeString* _messageText = nullptr;
    platform::GameObject* _confirmationDialog = nullptr;

    void Awake() override;
    void ShowScreen(bool p_Open) override;
    void ButtonYes();
    void ButtonNo();
    void ButtonConfirmationYes();
    void ButtonConfirmationNo();

  private:
    // Leaving the app while the offer is open keeps the current account.
    void GameCloseAutoSetAccountHandle();
};

// The dialog under the loading scene's canvas, drawn above it.
RecoverableAccountDialogController* BuildRecoverableAccountDialog(platform::GameObject* p_parent);

}  // namespace gridlark
