#pragma once
// The offer, after a link that found the platform account already belongs to another game account, to
// switch to that account. Yes sends one recovery request; closing undoes the sign-in that led here.
#include "foundation/ScreenBase.h"

namespace gridlark::platform {
class Button;
}  // namespace gridlark::platform

namespace gridlark {

class LocalizeString;

class RecoverAccountPopUpController final : public ScreenBase {
  public:
    // Set in the scene.
    LocalizeString* messageLabel = nullptr;
    platform::Button* yesButton = nullptr;

    void ShowScreen(bool p_Open) override;
    void YesButton();
    void ClosePopUpButton();
};

// Registers the recover pop-up (Popup_RecoverAccount) and the two unlink pop-ups (Popup_GoogleRevoke,
// Popup_AppleRevoke).
void RegisterAccountDialogs();

}  // namespace gridlark
