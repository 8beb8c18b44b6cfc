#pragma once
// The dialog the loading scene opens when the server demands a newer version. An optional update can be
// dismissed by its close button or a tap beside it, and the start goes on; a forced one offers only the
// store page. Opened directly, outside the screen stack.
#include "foundation/ScreenBase.h"

namespace gridlark::platform {
class Button;
class GameObject;
class Text;
}  // namespace gridlark::platform

namespace gridlark {

class AppUpdateDialogController final : public ScreenBase {
  public:
    // Set in the scene.
    platform::GameObject* _closeScreenButton = nullptr;
    platform::Button* _underlayButton = nullptr;
    platform::Text* _titleText = nullptr;
    platform::Text* _messageText = nullptr;

    void ShowScreen(bool p_open) override;
    // Optional or forced, from the account store's update demand.
    void InitDialog();
    // Opens the app's store page, whatever the mode.
    void UpdateNowButton();
    void CloseDialogButton();
};

// The dialog under the loading scene's canvas, drawn above it.
AppUpdateDialogController* BuildAppUpdateDialog(platform::GameObject* p_parent);

}  // namespace gridlark
