#pragma once
// A control that raises onClick when pressed and released on it while interactable. Listeners added
// with onClick.AddListener live as long as the button (they usually touch the button's own screen), so
// nobody has to keep a subscription for them.
#include "platform/ui/Selectable.h"

namespace gridlark::platform {

class Button : public Selectable, public IPointerClickHandler {
  public:
    Event<> onClick;
    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace gridlark::platform
