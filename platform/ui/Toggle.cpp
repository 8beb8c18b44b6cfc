/*
 * Keeps a toggle's state, graphic and group in step. Clicks and both setters go through Apply,
 * which can refuse a change and which the group calls in turn to switch the others off. Toggle and
 * group point at each other, so each destructor removes the link from the other side.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/ui/Graphic.h"

namespace gridlark::platform {

void Toggle::SetIsOn(bool on) { Apply(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }

void Toggle::Apply(bool on, bool notify) {
    if (on == _isOn) return;
    if (!on && _group && !_group->allowSwitchOff) {
        // The last one on in a group that needs one stays on.
        const auto& all = _group->_toggles;
        const bool otherOn =
            std::any_of(all.begin(), all.end(), [this](Toggle* t) { return t != this && t->_isOn; });
        if (!otherOn) return;
    }
    _isOn = on;
    // _isOn must already be set: each toggle being switched off looks for another that is on, and
    // would refuse in a group without allowSwitchOff.
    if (on && _group) _group->TurnedOn(this);
    ShowGraphic(false);
    if (notify) onValueChanged.Raise(on);
}

void Toggle::ShowGraphic(bool instant) {
    if (graphic) graphic->CrossFadeAlpha(_isOn ? 1 : 0, instant ? 0 : 0.1f, true);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (_group) _group->Unregister(this);
    _group = group;
    if (_group) {
        _group->Register(this);
        if (_isOn) _group->TurnedOn(this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic(true);
}

Toggle::~Toggle() {
    if (_group) _group->Unregister(this);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!_isOn);
}

void ToggleGroup::Register(Toggle* toggle) {
    if (std::find(_toggles.begin(), _toggles.end(), toggle) == _toggles.end()) _toggles.push_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) { std::erase(_toggles, toggle); }

void ToggleGroup::TurnedOn(Toggle* toggle) {
    // Listeners called from Apply may change the group's list, so the loop walks a copy.
    for (Toggle* t : std::vector<Toggle*>(_toggles)) {
        // The others notify even when this toggle was set without notifying.
        if (t != toggle) t->Apply(false, true);
    }
}

ToggleGroup::~ToggleGroup() {
    for (Toggle* t : _toggles) t->_group = nullptr;
}

}  // namespace gridlark::platform
