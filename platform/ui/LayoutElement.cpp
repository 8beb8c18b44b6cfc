#include "platform/ui/LayoutElement.h"

#include <unordered_map>

#include "platform/core/UiChanges.h"

namespace gridlark::platform {
namespace {
std::unordered_map<const GameObject*, LayoutElement*>& Active() {
    static std::unordered_map<const GameObject*, LayoutElement*> map;
    return map;
}
}  // namespace

LayoutElement* LayoutElement::ActiveOn(const GameObject* object) {
    auto& map = Active();
    auto it = map.find(object);
    return it == map.end() ? nullptr : it->second;
}

LayoutElement::~LayoutElement() {
    std::erase_if(Active(), [this](const auto& e) { return e.second == this; });
}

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

void LayoutElement::OnEnable() {
    Active()[gameObject()] = this;
    UiChanges::Bump();
}

void LayoutElement::OnDisable() {
    if (auto it = Active().find(gameObject()); it != Active().end() && it->second == this) Active().erase(it);
    UiChanges::Bump();
}

}  // namespace gridlark::platform
