/*
 * Keeps an on/off state and draws it as a knob that slides along a track. InitSwitch places the
 * knob at once and raises no event, so a screen can show a stored choice without setting off its
 * own handler. A tap flips the state, starts the slide and then raises _OnSwitch with the new
 * value.
 */
#include "menus/PrivacyOptionsSwitch.h"

#include "foundation/SkinModifier.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Tweens.h"

namespace gridlark {

void PrivacyOptionsSwitch::InitSwitch(bool p_InitStatus) {
    _currentStatus = p_InitStatus;
    UpdateSwitchUI(p_InitStatus, false);
}

void PrivacyOptionsSwitch::UpdateSwitchUI(bool p_state, bool p_PlayAnim) {
    const E_SkinGroup group = p_state ? E_SkinGroup::primary : E_SkinGroup::grayscale_light;
    switchCircleSkinModifier->ChangeColor(group);
    switchButtonSkinModifier->ChangeColor(group);
    const platform::Vector2 target = p_state ? _onPositionvector2 : _offPositionvector2;
    // A slide still running from an earlier tap would go on pulling the knob to the old end, even
    // after a direct placement.
    _knobTween.Kill();
    platform::RectTransform* knob = switchCircleRectTransform;
    if (!p_PlayAnim) {
        knob->SetAnchoredPosition(target);
        return;
    }
    _knobTween = platform::Tweens::Current()
                     .To<float>([knob] { return knob->anchoredPosition().x; },
                                [knob, y = target.y](float p_x) {
                                    knob->SetAnchoredPosition({p_x, y});
                                },
                                target.x, 0.1f)
                     .SetTarget(knob->gameObject());
}

void PrivacyOptionsSwitch::Button_Switch() {
    _currentStatus = !_currentStatus;
    UpdateSwitchUI(_currentStatus, true);
    _OnSwitch.Raise(_currentStatus);
}

}  // namespace gridlark
