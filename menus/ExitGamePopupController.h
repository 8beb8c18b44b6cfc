#pragma once
// The pop-up that asks whether to leave the app, opened by the back key when no screen is open.
#include "foundation/ScreenBase.h"

namespace gridlark {

class ExitGamePopupController final : public ScreenBase {
  public:
    // Closes the pop-up and sends the app to the background.
    void ButtonYes();
    // Closes the pop-up only.
    void ButtonNo();
};

// Registers the pop-up under Popup_ExitGame.
void RegisterExitGamePopup();

}  // namespace gridlark
