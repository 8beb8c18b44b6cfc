/*
 * Divides a button between two components of one object: the button decides whether a touch counts
 * and paints its state on the target lists, while the configuration holds those lists, the sound,
 * the press effect and the lock. A click that counts runs from OnPointerClick through Clicked to
 * C_DisableButton, which sets _locked a frame later. IsInteractable reads that flag back, and
 * Refresh repaints the button whenever it changes.
 */
#include "foundation/MultiTargetButton.h"

#include <fmt/format.h>

#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace gridlark {

using platform::SelectionState;

void MultiTargetButton::Awake() {
    Button::Awake();
    targetConfigs = GetComponent<MultiTargetButtonConfigs>();
}

bool MultiTargetButton::IsInteractable() const {
    return Button::IsInteractable() && !(targetConfigs && targetConfigs->IsLocked());
}

void MultiTargetButton::OnPointerClick(platform::PointerEventData& data) {
    // Read before the base call, because a click handler may switch the button off; the click
    // still gets its sound and lock.
    const bool taken = isActiveAndEnabled() && IsInteractable();
    Button::OnPointerClick(data);
    if (taken && targetConfigs) targetConfigs->Clicked();
}

void MultiTargetButton::OnPointerDown(platform::PointerEventData& data) {
    const bool interactable = IsInteractable();
    Button::OnPointerDown(data);
    if (interactable && targetConfigs) targetConfigs->PlayPressEffect(true);
}

void MultiTargetButton::OnPointerUp(platform::PointerEventData& data) {
    Button::OnPointerUp(data);
    // Not tied to IsInteractable: a button locked or switched off while held down must still
    // return to its normal size.
    if (targetConfigs) targetConfigs->PlayPressEffect(false);
}

void MultiTargetButton::OnDeselect() {
    Button::OnDeselect();
    if (targetConfigs) targetConfigs->PlayPressEffect(false);
}

void MultiTargetButton::DoStateTransition(SelectionState p_state, bool p_instant) {
    // The base transition is not called, so without a configuration no state is shown at all.
    if (!targetConfigs || transition == Transition::None) return;
    const float fade = colors.fadeDuration;
    const platform::Color tint = colors.ForState(p_state);
    for (platform::Image* image : targetConfigs->targetImageList)
        if (image) image->CrossFadeColor(tint, p_instant ? 0 : fade, true, true);
    // Labels fade even on an instant change, so a lock's end never jumps.
    for (platform::Text* label : targetConfigs->targetTextList)
        if (label) label->CrossFadeAlpha(p_state == SelectionState::Disabled ? 0.6f : 1.0f, fade, true);
}

void MultiTargetButtonConfigs::Awake() { _buttonComponent = GetComponent<MultiTargetButton>(); }

void MultiTargetButtonConfigs::Clicked() {
    if (tapSound != E_AudioClipType::none && AudioManager::Instance)
        AudioManager::Instance->PlaySound(tapSound, true);
    if (disableTimeAfterClick != 0) DisableButtonAfterClick();
}

void MultiTargetButtonConfigs::DisableButtonAfterClick() {
    // Ignore leaves a running lock alone, so a second click before the lock sets in does not start
    // the time again.
    _disableButtonHandle.Start(this, C_DisableButton(), platform::StartMode::Ignore);
}

platform::Routine MultiTargetButtonConfigs::C_DisableButton() {
    // The click's own handlers run with the button still taking taps.
    co_await platform::Wait::Frames(1);
    _locked = true;
    // Has to follow the flag, since the repaint asks IsInteractable, which reads _locked. With the
    // default time the button looks disabled for half a second.
    if (_buttonComponent) _buttonComponent->Refresh();
    co_await platform::Wait::Seconds(disableTimeAfterClick);
    _locked = false;
    if (_buttonComponent) _buttonComponent->Refresh();
}

void MultiTargetButtonConfigs::PlayPressEffect(bool p_pressed) {
    using platform::Ease;
    auto& tweens = platform::Tweens::Current();
    // The former tween goes first, or a quick release would leave two of them pulling at the same
    // scale. The instance id in the name keeps other buttons' tweens out of it.
    if (!_tweenID.empty()) tweens.Kill(_tweenID);
    _tweenID = fmt::format("ButtonTap_{}", GetInstanceID());
    platform::RectTransform& rect = rectTransform();
    // Release, deselection and every effect share this way back to scale 1; with None the scale is
    // never touched.
    if (!p_pressed) {
        if (pressEffect != E_ButtonEffects::None)
            platform::tween::Scale(rect, 1, TWEEN_ANIM_TIME).SetId(_tweenID);
        return;
    }
    switch (pressEffect) {
        case E_ButtonEffects::None:
            break;
        case E_ButtonEffects::Pressed:
            platform::tween::Scale(rect, 0.94f, TWEEN_ANIM_TIME).SetId(_tweenID);
            break;
        case E_ButtonEffects::Bounce:
            platform::tween::Scale(rect, 1.2f, TWEEN_ANIM_TIME).SetEase(Ease::OutBounce).SetId(_tweenID);
            break;
        case E_ButtonEffects::ShrinkHorizontal:
            // Widens the button to 1.05 and flattens it to 0.95 of its height.
            platform::tween::Scale(rect, platform::Vector2{1.05f, 0.95f}, TWEEN_ANIM_TIME)
                .SetEase(Ease::OutQuad)
                .SetId(_tweenID);
            break;
    }
}

MultiTargetButton* MakeMultiTargetButton(platform::Image* p_face) {
    platform::GameObject* object = p_face->gameObject();
    p_face->SetRaycastTarget(true);
    // Added before the button, whose Awake looks for it on the same object.
    auto* configs = object->AddComponent<MultiTargetButtonConfigs>();
    configs->targetImageList.push_back(p_face);
    auto* button = object->AddComponent<MultiTargetButton>();
    button->targetConfigs = configs;
    return button;
}

}  // namespace gridlark
