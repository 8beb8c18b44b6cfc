/*
 * Polls the open keyboard on each update and acts on the first status other than visible. The
 * component's enabled flag switches the polling: OpenKeyboard turns it on and EndKeyboard turns it
 * off. Handlers last for one keyboard only, so a caller adds its handler again for each opening.
 */
#include "foundation/TouchKeyboardController.h"

#include "platform/core/Log.h"
#include "platform/ui/InputField.h"

namespace gridlark {

using platform::Log;
using Status = platform::TouchKeyboard::Status;

// The check runs only while a keyboard is open.
void TouchKeyboardController::Awake() {
    // A keyboard opened before Awake runs keeps its polling.
    if (!keyboard) SetEnabled(false);
}

void TouchKeyboardController::OpenKeyboard(const std::string& p_defaultText, int p_characterLimit) {
    SetEnabled(true);
    _cachedString.clear();
    keyboard = platform::TouchKeyboard::Open(p_defaultText, p_characterLimit);
}

std::string TouchKeyboardController::GetKeyboardInput() const { return keyboard ? keyboard->text() : ""; }

void TouchKeyboardController::Update() {
    if (!keyboard) return;
    switch (keyboard->status()) {
        case Status::Visible:
            return;
        case Status::Done:
            Log::Info("<color=green>[TouchKeyboardController] [DONE]</color>");
            // Comes before EndKeyboard, which drops both the handlers and the keyboard that holds
            // the text.
            OnTouchKeyboardFinishEdit.Raise(keyboard->text());
            break;
        case Status::Canceled:
            Log::Info("<color=red>[TouchKeyboardController] [CANCELED]</color>");
            break;
        case Status::LostFocus:
            Log::Info("<color=orange>[TouchKeyboardController] [LostFocus]</color>");
            break;
    }
    EndKeyboard();
}

void TouchKeyboardController::EndKeyboard() {
    OnTouchKeyboardFinishEdit.Clear();
    keyboard.reset();
    SetEnabled(false);
}

}  // namespace gridlark
