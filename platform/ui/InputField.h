#pragma once
// A one-line text field: a tap focuses it and starts SDL text input (the desktop's stand-in for the
// on-screen keyboard); Enter finishes, Escape cancels (the text from before editing comes back), and a
// tap elsewhere ends editing keeping the text. The text is shown without markup.
#include <string>

#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"

namespace gridlark::platform {

class Text;

class InputField : public Selectable, public IPointerClickHandler, public ITextInputReceiver {
  public:
    enum class EndReason : int32_t { Submit, Cancel, FocusLost };

    Text* textComponent = nullptr;
    Text* placeholder = nullptr;  // shown while the text is empty
    int characterLimit = 0;       // in code points; 0 for none

    const std::string& text() const { return _text; }
    void SetText(std::string text);
    bool isFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField(EndReason reason = EndReason::FocusLost);

    Event<const std::string&> onValueChanged;
    Event<const std::string&, EndReason> onEndEdit;

    void Start() override;
    void OnDisable() override;
    ~InputField() override;
    void OnPointerClick(PointerEventData& data) override;
    void OnDeselect() override;
    void OnTextInput(std::string_view utf8) override;
    bool OnKeyDown(SDL_Keycode key) override;
    void OnTextInputFocusLost() override;

  private:
    void Show();
    std::string _text, _textBeforeEdit;
    bool _focused = false;
};

// The on-screen keyboard as a standalone object: open it with a text and a limit, read its text and
// whether the player confirmed (Done), cancelled or left it (LostFocus).
class TouchKeyboard final : public ITextInputReceiver {
  public:
    enum class Status : int32_t { Visible, Done, Canceled, LostFocus };
    static std::shared_ptr<TouchKeyboard> Open(std::string text, int characterLimit);
    ~TouchKeyboard() override;

    const std::string& text() const { return _text; }
    Status status() const { return _status; }
    int characterLimit() const { return _limit; }

    void OnTextInput(std::string_view utf8) override;
    bool OnKeyDown(SDL_Keycode key) override;
    void OnTextInputFocusLost() override;

  private:
    void Finish(Status status);
    std::string _text;
    int _limit = 0;
    Status _status = Status::Visible;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

// Appends typed UTF8 to a text, keeping at most `limit` code points (0: no limit).
void AppendLimited(std::string& io_text, std::string_view utf8, int limit);
// Removes the last code point.
void RemoveLastCodePoint(std::string& io_text);

}  // namespace gridlark::platform
