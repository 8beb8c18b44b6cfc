/*
 * Passes a delivered click on to the onClick listeners, provided the button is active, enabled and
 * interactable at that moment.
 */
#include "platform/ui/Button.h"

namespace gridlark::platform {

void Button::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Raise();
}

}  // namespace gridlark::platform
