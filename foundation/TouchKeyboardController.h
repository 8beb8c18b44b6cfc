#pragma once
// Opens the on-screen keyboard for free text and hands the text over once the player confirms it.
// Every result (done, canceled, focus lost) ends the keyboard and drops every handler, so a handler
// hears at most one text and a canceled keyboard sends none.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace gridlark {

namespace platform {
class TouchKeyboard;
}

using TouchKeyboardEvent = platform::Event<const std::string&>;

class TouchKeyboardController final : public platform::Component {
  public:
    std::shared_ptr<platform::TouchKeyboard> keyboard;
    TouchKeyboardEvent OnTouchKeyboardFinishEdit;

    void OpenKeyboard(const std::string& p_defaultText, int p_characterLimit);
    // The open keyboard's text; empty without one.
    std::string GetKeyboardInput() const;

    void Awake() override;
    void Update() override;

  private:
    void EndKeyboard();
    std::string _cachedString;
};

}  // namespace gridlark
