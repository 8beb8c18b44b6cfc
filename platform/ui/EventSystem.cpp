/*
 * Translates SDL events into pointer calls, finds the target by walking the UI's draw order
 * backwards, and sends handler events to it or to the nearest parent that has the handler. Each
 * pointer keeps its press, drag and hover objects in _pointers between events. Handlers can
 * destroy objects, so these raw pointers are paired with life tokens and checked again before
 * later use. Selection and the text receiver are kept in the same way. Points are in drawing
 * pixels, with y running down.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiSystem.h"

namespace gridlark::platform {
namespace {

// Finger ids are masked to 31 bits and so are never negative, which keeps them apart from the
// mouse.
constexpr int kMouseId = -1;

// The token is asked before the pointer is handed out, since the pointer alone cannot tell that
// its object is gone.
GameObject* Alive(GameObject* o, const LifeToken& life) { return o && IsAlive(life) ? o : nullptr; }
LifeToken LifeOf(GameObject* o) { return o ? o->Lifetime() : LifeToken{}; }

bool Hits(const UiSystem::DrawnGraphic& d, Vector2 screenPoint) {
    if (!d.raycastable || !d.graphic->raycastTarget()) return false;
    if (d.context.clipped && !d.context.clip.Contains(screenPoint)) return false;
    const RectTransform& rt = d.graphic->rectTransform();
    // This maps the graphic's local units to pixels; its inverse brings the point into the space
    // HitTest expects. The clip above is already in pixels and is compared directly.
    const Affine2 toPixels = d.context.worldToPixels * rt.localToWorld();
    return d.graphic->HitTest(toPixels.Inverse().Apply(screenPoint));
}

}  // namespace

EventSystem* EventSystem::Current() {
    UiSystem* ui = UiSystem::Current();
    return ui ? &ui->events() : nullptr;
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<GameObject*> hits;
    const auto& order = _ui.DrawOrder();
    // What is drawn last lies on top, so walking backwards gives the topmost hit first.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (Hits(*it, screenPoint)) hits.push_back(it->graphic->gameObject());
    }
    return hits;
}

GameObject* EventSystem::Raycast(Vector2 screenPoint) {
    const auto& order = _ui.DrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (Hits(*it, screenPoint)) return it->graphic->gameObject();
    }
    return nullptr;
}

GameObject* EventSystem::currentSelected() const { return Alive(_selected, _selectedLife); }

void EventSystem::SetSelectedGameObject(GameObject* object) {
    // A selected object that has since been destroyed reads as null here and hears no OnDeselect.
    GameObject* previous = currentSelected();
    if (previous == object) return;
    // The new selection is stored before the handlers run, so currentSelected already gives it
    // inside OnDeselect.
    _selected = object;
    _selectedLife = LifeOf(object);
    ExecuteEvent<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
    ExecuteEvent<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::SetTextInputReceiver(ITextInputReceiver* receiver, LifeToken life) {
    ITextInputReceiver* previous = textInputReceiver();
    // Stored before the old receiver is told: if that one answers by calling
    // ClearTextInputReceiver for itself, it no longer matches and cannot take the keyboard from
    // the new one.
    _textReceiver = receiver;
    _textReceiverLife = std::move(life);
    if (previous && previous != receiver) previous->OnTextInputFocusLost();
    if (receiver) SDL_StartTextInput();
}

ITextInputReceiver* EventSystem::textInputReceiver() const {
    return _textReceiver && IsAlive(_textReceiverLife) ? _textReceiver : nullptr;
}

void EventSystem::ClearTextInputReceiver(const ITextInputReceiver* receiver) {
    // Only the current holder can let go; a late call from a replaced receiver does nothing.
    if (_textReceiver != receiver) return;
    _textReceiver = nullptr;
    SDL_StopTextInput();
}

// Turns pointers to destroyed objects into null. It must run before an event uses what an earlier
// event stored.
void EventSystem::Refresh(Pointer& p) {
    p.data.pointerPress = Alive(p.data.pointerPress, p.press);
    p.data.pointerDrag = Alive(p.data.pointerDrag, p.drag);
    p.data.pointerEnter = Alive(p.data.pointerEnter, p.enter);
}

// Moving from button A to button B in the same panel exits A and enters B, while the panel hears
// nothing. A null hit exits the whole old chain. Both chains run from the object upwards.
void EventSystem::SetEnter(Pointer& p, GameObject* hit) {
    GameObject* old = p.data.pointerEnter;
    if (old == hit) return;
    // Exit the old chain up to the first common ancestor, enter the new one.
    std::vector<GameObject*> oldChain, newChain;
    for (GameObject* o = old; o; o = o->parent()) oldChain.push_back(o);
    for (GameObject* o = hit; o; o = o->parent()) newChain.push_back(o);
    for (GameObject* o : oldChain) {
        if (std::find(newChain.begin(), newChain.end(), o) != newChain.end()) break;
        ExecuteEvent<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(p.data); });
    }
    // Changed between the two loops, so exit handlers still see the old object in the data and
    // enter handlers see the new one.
    p.data.pointerEnter = hit;
    p.enter = LifeOf(hit);
    for (GameObject* o : newChain) {
        if (std::find(oldChain.begin(), oldChain.end(), o) != oldChain.end()) break;
        ExecuteEvent<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p.data); });
    }
}

void EventSystem::PointerDown(int pointerId, Vector2 screenPoint) {
    Pointer& p = _pointers[pointerId];
    Refresh(p);
    p.data.pointerId = pointerId;
    p.data.delta = screenPoint - p.data.position;
    p.data.position = p.data.pressPosition = screenPoint;
    p.data.used = false;
    p.data.dragging = false;
    p.data.eligibleForClick = true;
    GameObject* hit = Raycast(screenPoint);
    SetEnter(p, hit);

    GameObject* press = FindEventHandler<IPointerDownHandler>(hit);
    // An object that handles clicks but not presses must still be remembered, or PointerUp would
    // have nothing to match the release against.
    if (!press) press = FindEventHandler<IPointerClickHandler>(hit);
    GameObject* selectable = FindEventHandler<ISelectHandler>(hit);
    // Pressing something with no select handler on it or above it clears the selection.
    if (!selectable || selectable != currentSelected()) SetSelectedGameObject(selectable);
    p.data.pointerPress = press;
    p.press = LifeOf(press);
    // Looked up apart from the press target, so a button can be pressed while the list around it
    // stands ready to take the drag.
    p.data.pointerDrag = FindEventHandler<IDragHandler>(hit);
    p.drag = LifeOf(p.data.pointerDrag);
    ExecuteEvent<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(p.data); });
}

void EventSystem::PointerMove(int pointerId, Vector2 screenPoint) {
    Pointer& p = _pointers[pointerId];
    Refresh(p);
    p.data.delta = screenPoint - p.data.position;
    p.data.position = screenPoint;
    // The mouse hovers without a press. A finger is tracked just while it holds a press or drag
    // target, which saves the raycast otherwise.
    if (pointerId == kMouseId || p.data.pointerPress || p.data.pointerDrag) SetEnter(p, Raycast(screenPoint));
    GameObject* drag = p.data.pointerDrag;
    if (!drag) return;
    // Measured from where the press began, not from the last move, so slow drags add up: with a
    // threshold of 10, steps of 4 pixels start the drag on the third, at 12.
    if (!p.data.dragging && (screenPoint - p.data.pressPosition).Length() >= dragThreshold) {
        p.data.dragging = true;
        ExecuteEvent<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p.data); });
        // A drag taken by another object (a list around a button) cancels the press.
        if (GameObject* press = Alive(p.data.pointerPress, p.press); press && press != drag) {
            ExecuteEvent<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
            p.data.eligibleForClick = false;
            // The press has already had its OnPointerUp, so forgetting it keeps PointerUp from
            // sending a second one. When press and drag are the same object this block is skipped
            // and a click stays possible.
            p.data.pointerPress = nullptr;
        }
    }
    // Checked again because OnBeginDrag may have destroyed the object. The move that starts a drag
    // also delivers its first OnDrag.
    if (p.data.dragging && Alive(drag, p.drag)) {
        ExecuteEvent<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(p.data); });
    }
}

void EventSystem::PointerUp(int pointerId, Vector2 screenPoint) {
    auto it = _pointers.find(pointerId);
    // A release with no earlier press or move for this pointer is ignored.
    if (it == _pointers.end()) return;
    Pointer& p = it->second;
    Refresh(p);
    p.data.delta = screenPoint - p.data.position;
    p.data.position = screenPoint;
    GameObject* hit = Raycast(screenPoint);
    GameObject* press = p.data.pointerPress;
    ExecuteEvent<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
    GameObject* clickTarget = FindEventHandler<IPointerClickHandler>(hit);
    // Objects are compared at the click handler, not at the graphic hit: pressing a button's label
    // and releasing on its icon still clicks. The life check is needed because OnPointerUp has
    // just run.
    if (press && press == clickTarget && p.data.eligibleForClick && Alive(press, p.press)) {
        ExecuteEvent<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(p.data); });
        Refresh(p);  // a click may load another scene, destroying what the pointer was over
    }
    if (p.data.dragging) {
        if (GameObject* drag = Alive(p.data.pointerDrag, p.drag)) {
            ExecuteEvent<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(p.data); });
        }
    }
    // The mouse entry lives on after the release, so its press state has to be reset here for the
    // next one.
    p.data.dragging = false;
    p.data.eligibleForClick = false;
    p.data.pointerPress = nullptr;
    p.data.pointerDrag = nullptr;
    if (pointerId != kMouseId) {
        // A lifted finger is over nothing, so what it was on gets its exit events. This must come
        // before the erase, which destroys p.
        SetEnter(p, nullptr);
        _pointers.erase(it);
    }
}

void EventSystem::Scroll(Vector2 screenPoint, Vector2 delta) {
    // Uses fresh data instead of the mouse's stored entry, so the wheel leaves a press or drag in
    // progress undisturbed.
    PointerEventData data;
    data.pointerId = kMouseId;
    data.position = screenPoint;
    data.scrollDelta = delta;
    // The nearest scroll handler at or above the hit object takes the wheel, so a list scrolls
    // with the pointer over its items.
    GameObject* target = FindEventHandler<IScrollHandler>(Raycast(screenPoint));
    ExecuteEvent<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(data); });
}

void EventSystem::PressBack() { OnBackKey.Raise(); }

bool EventSystem::HandleSdlEvent(const SDL_Event& e) {
    const float w = float(Screen::width()), h = float(Screen::height());
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can also report touches as mouse events. They are dropped because the finger
            // events below already handle them, and one tap would otherwise press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            const Vector2 p{e.button.x * _pointerScale, e.button.y * _pointerScale};
            if (e.type == SDL_MOUSEBUTTONDOWN)
                PointerDown(kMouseId, p);
            else
                PointerUp(kMouseId, p);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            PointerMove(kMouseId, {e.motion.x * _pointerScale, e.motion.y * _pointerScale});
            return true;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            // The wheel is sent to where the mouse is now, in window points like the other mouse
            // positions, hence the same scaling.
            SDL_GetMouseState(&x, &y);
            Scroll({x * _pointerScale, y * _pointerScale}, {e.wheel.preciseX, e.wheel.preciseY});
            return true;
        }
        case SDL_FINGERDOWN:
            // SDL gives finger positions as fractions of the window, so they are multiplied by the
            // screen size and not by _pointerScale: 0.25 on a 1080 wide screen is 270.
            PointerDown(static_cast<int>(e.tfinger.fingerId & 0x7fffffff),
                        {e.tfinger.x * w, e.tfinger.y * h});
            return true;
        case SDL_FINGERMOTION:
            PointerMove(static_cast<int>(e.tfinger.fingerId & 0x7fffffff),
                        {e.tfinger.x * w, e.tfinger.y * h});
            return true;
        case SDL_FINGERUP:
            PointerUp(static_cast<int>(e.tfinger.fingerId & 0x7fffffff), {e.tfinger.x * w, e.tfinger.y * h});
            return true;
        case SDL_TEXTINPUT:
            if (ITextInputReceiver* r = textInputReceiver()) r->OnTextInput(e.text.text);
            return true;
        case SDL_KEYDOWN: {
            // The text receiver is asked first, so an Escape it uses to end editing does not also
            // go back.
            if (ITextInputReceiver* r = textInputReceiver(); r && r->OnKeyDown(e.key.keysym.sym)) return true;
            // Repeats are left out so that holding the key raises OnBackKey once.
            if (e.key.repeat == 0 && (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                                      e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)) {
                PressBack();
                return true;
            }
            return false;
        }
        default:
            return false;
    }
}

}  // namespace gridlark::platform
