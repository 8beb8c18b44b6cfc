/*
 * Keeps the pointer, selection and interactable flags of a control and turns them into one state
 * to show. Event handlers change a flag and then call EvaluateAndTransition, which derives the
 * state, remembers it and passes it to DoStateTransition for the tint. LateUpdate catches changes
 * that come without an event, such as a canvas group being switched off.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/core/UiChanges.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace gridlark::platform {

Color ColorBlock::ForState(SelectionState state) const {
    Color c;
    switch (state) {
        case SelectionState::Normal:
            c = normalColor;
            break;
        case SelectionState::Highlighted:
            c = highlightedColor;
            break;
        case SelectionState::Pressed:
            c = pressedColor;
            break;
        case SelectionState::Selected:
            c = selectedColor;
            break;
        case SelectionState::Disabled:
            c = disabledColor;
            break;
    }
    // The multiplier scales alpha as well: at 0.5, an opaque colour comes out half transparent.
    return {c.r * colorMultiplier, c.g * colorMultiplier, c.b * colorMultiplier, c.a * colorMultiplier};
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    _targetGraphic = graphic;
    // The token is kept beside the raw pointer so that DoStateTransition can tell whether the
    // graphic still exists.
    _targetLife = graphic ? graphic->Lifetime() : LifeToken{};
}

void Selectable::Awake() {
    if (!_targetGraphic) SetTargetGraphic(GetComponent<Graphic>());
}

void Selectable::SetInteractable(bool on) {
    if (on == _interactable) return;
    _interactable = on;
    // Drops a press in progress, so that the control does not come back as pressed when made
    // interactable again.
    if (!on) _pointerDown = false;
    if (isActiveAndEnabled()) EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::AllowsInteraction(gameObject());
}

// The order decides when several flags hold: a selected control under the mouse shows Selected,
// and a press shows over both. IsInteractable is virtual, so a subclass's own conditions show as
// Disabled too.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown) return SelectionState::Pressed;
    if (_selected) return SelectionState::Selected;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition(bool instant) {
    _shownState = currentSelectionState();
    _checkedGeneration = UiChanges::Generation();
    DoStateTransition(_shownState, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (transition != Transition::ColorTint || !_targetGraphic || !IsAlive(_targetLife)) return;
    _targetGraphic->CrossFadeColor(colors.ForState(state), instant ? 0 : colors.fadeDuration, true, true);
}

void Selectable::OnEnable() { EvaluateAndTransition(true); }

void Selectable::OnDisable() {
    // Pointer and selection flags do not outlast the disabling; OnEnable derives the state afresh,
    // without a fade.
    _pointerDown = _pointerInside = _selected = false;
    DoStateTransition(SelectionState::Normal, true);
}

// Canvas groups above may have changed interactability; look again only after a UI change.
void Selectable::LateUpdate() {
    if (_checkedGeneration == UiChanges::Generation()) return;
    _checkedGeneration = UiChanges::Generation();
    // A UI change that leaves the state as it was must not start the fade again.
    if (currentSelectionState() != _shownState) EvaluateAndTransition(false);
}

void Selectable::OnPointerDown(PointerEventData&) {
    // The press is noted even when the control is not interactable, but only an interactable one
    // raises the event.
    _pointerDown = true;
    EvaluateAndTransition(false);
    if (IsInteractable()) onPointerDown.Raise();
}

void Selectable::OnPointerUp(PointerEventData&) {
    _pointerDown = false;
    EvaluateAndTransition(false);
    onPointerUp.Raise();
}

void Selectable::OnPointerEnter(PointerEventData& data) {
    if (data.pointerId >= 0) return;  // only a mouse hovers
    _pointerInside = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    EvaluateAndTransition(false);
}

void Selectable::OnSelect() {
    _selected = true;
    EvaluateAndTransition(false);
}

void Selectable::OnDeselect() {
    _selected = false;
    EvaluateAndTransition(false);
}

}  // namespace gridlark::platform
