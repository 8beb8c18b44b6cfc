#pragma once
// Turns SDL mouse, touch and key events into pointer events on the UI: a press goes to the topmost
// raycast target under the pointer (in draw order, through canvas groups and sorting), a click is a
// press and release on the same object, moving past a threshold starts a drag (scroll views), the
// wheel scrolls, and Escape or the system back key raises OnBackKey.
#include <SDL.h>

#include <map>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEvents.h"

namespace gridlark::platform {

class UiSystem;

// A focused receiver of typed text (an input field).
struct ITextInputReceiver {
    virtual ~ITextInputReceiver() = default;
    virtual void OnTextInput(std::string_view utf8) = 0;
    // True when the key was used (Enter, Escape, Backspace while editing).
    virtual bool OnKeyDown(SDL_Keycode key) = 0;
    // Another receiver took the keyboard.
    virtual void OnTextInputFocusLost() {}
};

class EventSystem {
  public:
    explicit EventSystem(UiSystem& ui) : _ui(ui) {}
    static EventSystem* Current();

    // Feeds one SDL event; true when it was a pointer or key event used here.
    bool HandleSdlEvent(const SDL_Event& event);
    // Window points to drawing pixels (high-density screens).
    void SetPointerScale(float scale) { _pointerScale = scale; }

    void PointerDown(int pointerId, Vector2 screenPoint);
    void PointerMove(int pointerId, Vector2 screenPoint);
    void PointerUp(int pointerId, Vector2 screenPoint);
    void Scroll(Vector2 screenPoint, Vector2 delta);
    void PressBack();
    Event<> OnBackKey;

    // Topmost object hit at a screen point, or null.
    GameObject* Raycast(Vector2 screenPoint);
    // Every object hit, topmost first.
    std::vector<GameObject*> RaycastAll(Vector2 screenPoint);

    GameObject* currentSelected() const;
    void SetSelectedGameObject(GameObject* object);
    // Gives typed text to a receiver while `life` lasts (the previous one hears it lost focus).
    void SetTextInputReceiver(ITextInputReceiver* receiver, LifeToken life);
    ITextInputReceiver* textInputReceiver() const;
    void ClearTextInputReceiver(const ITextInputReceiver* receiver);

    float dragThreshold = 10;  // pixels
    void Update() {}

  private:
    struct Pointer {
        PointerEventData data;
        LifeToken press, drag, enter;
    };
    void Refresh(Pointer& p);
    void SetEnter(Pointer& p, GameObject* hit);

    UiSystem& _ui;
    std::map<int, Pointer> _pointers;
    GameObject* _selected = nullptr;
    LifeToken _selectedLife;
    ITextInputReceiver* _textReceiver = nullptr;
    LifeToken _textReceiverLife;
    float _pointerScale = 1;
};

// The object from `start` upwards whose active, enabled components include a handler H.
template <class H>
GameObject* FindEventHandler(GameObject* start);
// Calls fn on every active, enabled handler H of one object; true when there was one.
template <class H, class F>
bool ExecuteEvent(GameObject* target, F&& fn);

}  // namespace gridlark::platform

#include "platform/core/Component.h"

namespace gridlark::platform {

template <class H>
GameObject* FindEventHandler(GameObject* start) {
    for (GameObject* o = start; o; o = o->parent()) {
        for (auto& c : o->components()) {
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return o;
        }
    }
    return nullptr;
}

template <class H, class F>
bool ExecuteEvent(GameObject* target, F&& fn) {
    if (!target) return false;
    std::vector<LifeToken> lives;
    std::vector<H*> handlers;
    for (auto& c : target->components()) {
        if (auto* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled()) {
            handlers.push_back(h);
            lives.push_back(c->Lifetime());
        }
    }
    for (size_t i = 0; i < handlers.size(); ++i) {
        if (IsAlive(lives[i])) fn(*handlers[i]);  // an earlier handler may have destroyed it
    }
    return !handlers.empty();
}

}  // namespace gridlark::platform
