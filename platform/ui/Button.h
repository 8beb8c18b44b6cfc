#pragma once
// A control that raises onClick when pressed and released on it while interactable.
#include "platform/ui/Selectable.h"

namespace gridlark::platform {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace gridlark::platform
