#include "platform/ui/InputField.h"

#include "platform/ui/Text.h"

namespace gridlark::platform {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

int CodePoints(std::string_view s) {
    int n = 0;
    for (unsigned char c : s) n += !IsContinuation(c);
    return n;
}

}  // namespace

void AppendLimited(std::string& io_text, std::string_view utf8, int limit) {
    int count = CodePoints(io_text);
    for (size_t i = 0; i < utf8.size();) {
        size_t len = 1;
        while (i + len < utf8.size() && IsContinuation(static_cast<unsigned char>(utf8[i + len]))) ++len;
        if (limit > 0 && count >= limit) return;
        io_text.append(utf8.substr(i, len));
        ++count;
        i += len;
    }
}

void RemoveLastCodePoint(std::string& io_text) {
    while (!io_text.empty()) {
        const unsigned char c = static_cast<unsigned char>(io_text.back());
        io_text.pop_back();
        if (!IsContinuation(c)) return;
    }
}

// --- InputField ---

InputField::~InputField() {
    if (EventSystem* events = EventSystem::Current()) events->ClearTextInputReceiver(this);
}

void InputField::Start() { Show(); }

void InputField::SetText(std::string text) {
    std::string limited;
    AppendLimited(limited, text, characterLimit);
    if (limited == _text) return;
    _text = std::move(limited);
    Show();
    onValueChanged.Raise(_text);
}

void InputField::Show() {
    if (textComponent) {
        textComponent->SetRichText(false);
        textComponent->SetText(_focused ? _text + "|" : _text);
    }
    if (placeholder) placeholder->SetEnabled(_text.empty() && !_focused);
}

void InputField::ActivateInputField() {
    if (_focused || !IsInteractable()) return;
    _focused = true;
    _textBeforeEdit = _text;
    if (EventSystem* events = EventSystem::Current()) events->SetTextInputReceiver(this, Lifetime());
    Show();
}

void InputField::DeactivateInputField(EndReason reason) {
    if (!_focused) return;
    _focused = false;
    if (EventSystem* events = EventSystem::Current()) events->ClearTextInputReceiver(this);
    if (reason == EndReason::Cancel && _text != _textBeforeEdit) {
        _text = _textBeforeEdit;
        onValueChanged.Raise(_text);
    }
    Show();
    onEndEdit.Raise(_text, reason);
}

void InputField::OnDisable() {
    DeactivateInputField(EndReason::FocusLost);
    Selectable::OnDisable();
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField(EndReason::FocusLost);
}

void InputField::OnTextInputFocusLost() {
    if (!_focused) return;
    _focused = false;  // the receiver slot already belongs to someone else
    Show();
    onEndEdit.Raise(_text, EndReason::FocusLost);
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!_focused) return;
    std::string next = _text;
    AppendLimited(next, utf8, characterLimit);
    if (next == _text) return;
    _text = std::move(next);
    Show();
    onValueChanged.Raise(_text);
}

bool InputField::OnKeyDown(SDL_Keycode key) {
    if (!_focused) return false;
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            DeactivateInputField(EndReason::Submit);
            return true;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            DeactivateInputField(EndReason::Cancel);
            return true;
        case SDLK_BACKSPACE:
            if (!_text.empty()) {
                RemoveLastCodePoint(_text);
                Show();
                onValueChanged.Raise(_text);
            }
            return true;
        default:
            return false;
    }
}

// --- TouchKeyboard ---

std::shared_ptr<TouchKeyboard> TouchKeyboard::Open(std::string text, int characterLimit) {
    auto keyboard = std::make_shared<TouchKeyboard>();
    keyboard->_limit = characterLimit;
    AppendLimited(keyboard->_text, text, characterLimit);
    if (EventSystem* events = EventSystem::Current())
        events->SetTextInputReceiver(keyboard.get(), keyboard->_life);
    return keyboard;
}

TouchKeyboard::~TouchKeyboard() {
    if (EventSystem* events = EventSystem::Current()) events->ClearTextInputReceiver(this);
}

void TouchKeyboard::Finish(Status status) {
    if (_status != Status::Visible) return;
    _status = status;
    if (EventSystem* events = EventSystem::Current()) events->ClearTextInputReceiver(this);
}

void TouchKeyboard::OnTextInput(std::string_view utf8) {
    if (_status == Status::Visible) AppendLimited(_text, utf8, _limit);
}

bool TouchKeyboard::OnKeyDown(SDL_Keycode key) {
    if (_status != Status::Visible) return false;
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER)
        Finish(Status::Done);
    else if (key == SDLK_ESCAPE || key == SDLK_AC_BACK)
        Finish(Status::Canceled);
    else if (key == SDLK_BACKSPACE)
        RemoveLastCodePoint(_text);
    else
        return false;
    return true;
}

void TouchKeyboard::OnTextInputFocusLost() {
    if (_status == Status::Visible) _status = Status::LostFocus;
}

}  // namespace gridlark::platform
