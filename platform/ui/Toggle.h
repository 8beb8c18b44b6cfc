#pragma once
// An on/off control: a click flips it; its graphic (a checkmark, a knob) shows while it is on. Toggles of
// one ToggleGroup are exclusive.
#include <vector>

#include "platform/ui/Selectable.h"

namespace gridlark::platform {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  public:
    bool isOn() const { return _isOn; }
    void SetIsOn(bool on);
    // Changes the state without raising onValueChanged.
    void SetIsOnWithoutNotify(bool on);
    Graphic* graphic = nullptr;
    void SetGroup(ToggleGroup* group);
    ToggleGroup* group() const { return _group; }
    Event<bool> onValueChanged;

    ~Toggle() override;
    void OnEnable() override;
    void OnPointerClick(PointerEventData& data) override;

  private:
    friend class ToggleGroup;
    void Apply(bool on, bool notify);
    void ShowGraphic(bool instant);
    bool _isOn = false;
    ToggleGroup* _group = nullptr;
};

class ToggleGroup final : public Component {
  public:
    bool allowSwitchOff = false;
    ~ToggleGroup() override;

  private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    void TurnedOn(Toggle* toggle);
    std::vector<Toggle*> _toggles;
};

}  // namespace gridlark::platform
