#pragma once
// Base of the touchable controls: tracks pointer and selection state and tints its target graphic
// with the state's colour (a cross-fade of the graphic's tint, so its own colour is kept).
// Subclasses may replace DoStateTransition to show states their own way.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/geometry/Color.h"
#include "platform/ui/PointerEvents.h"

namespace gridlark::platform {

class Graphic;

enum class SelectionState : int32_t { Normal, Highlighted, Pressed, Selected, Disabled };

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Color::Rgba8(245, 245, 245);
    Color pressedColor = Color::Rgba8(200, 200, 200);
    Color selectedColor = Color::Rgba8(245, 245, 245);
    Color disabledColor = Color::Rgba8(200, 200, 200, 128);
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
    Color ForState(SelectionState state) const;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  public:
    enum class Transition : int32_t { None, ColorTint };

    Graphic* targetGraphic() const { return _targetGraphic; }
    // The graphic tinted by state; the object's own graphic when none is set before it wakes.
    void SetTargetGraphic(Graphic* graphic);
    ColorBlock colors;
    Transition transition = Transition::ColorTint;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool on);
    // Interactable itself and allowed by every canvas group above; a subclass may add its own
    // conditions (a short lock after a click) without touching the interactable flag.
    virtual bool IsInteractable() const;
    SelectionState currentSelectionState() const;

    Event<> onPointerDown;
    Event<> onPointerUp;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

  protected:
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition(bool instant);

  private:
    Graphic* _targetGraphic = nullptr;
    LifeToken _targetLife;
    bool _interactable = true;
    bool _pointerDown = false, _pointerInside = false, _selected = false;
    SelectionState _shownState = SelectionState::Normal;
    uint64_t _checkedGeneration = 0;
};

}  // namespace gridlark::platform
