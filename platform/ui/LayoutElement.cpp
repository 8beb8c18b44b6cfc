#include "platform/ui/LayoutElement.h"

#include "platform/ui/UiChanges.h"

namespace gridlark::platform {

void LayoutElement::Change(float& field, float value) {
    if (field == value) return;
    field = value;
    UiChanges::Bump();
}

void LayoutElement::SetIgnoreLayout(bool on) {
    if (on == _ignoreLayout) return;
    _ignoreLayout = on;
    UiChanges::Bump();
}

void LayoutElement::OnEnable() { UiChanges::Bump(); }
void LayoutElement::OnDisable() { UiChanges::Bump(); }

}  // namespace gridlark::platform
