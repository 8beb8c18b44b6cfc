/*
 * Holds the switches of a group and answers whether an object may be used by walking from it up
 * through its parents. Setters report a group change just when the stored value differs, with
 * alpha first clamped to 0..1; enabling and disabling report a general change.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/UiChanges.h"

namespace gridlark::platform {

void CanvasGroup::SetAlpha(float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (alpha == _alpha) return;
    _alpha = alpha;
    UiChanges::BumpGroups();
}

void CanvasGroup::SetInteractable(bool on) {
    if (on == _interactable) return;
    _interactable = on;
    UiChanges::BumpGroups();
}

void CanvasGroup::SetBlocksRaycasts(bool on) {
    if (on == _blocksRaycasts) return;
    _blocksRaycasts = on;
    UiChanges::BumpGroups();
}

void CanvasGroup::SetIgnoreParentGroups(bool on) {
    if (on == _ignoreParentGroups) return;
    _ignoreParentGroups = on;
    UiChanges::BumpGroups();
}

void CanvasGroup::OnEnable() { UiChanges::Bump(); }
void CanvasGroup::OnDisable() { UiChanges::Bump(); }

// Reads the interactable switches, not the raycast ones. With no group on the path, or a null
// object, the answer is true.
bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->parent()) {
        // Asked by every selectable after each change of the UI: roles instead of casts.
        for (const auto& c : o->components()) {
            // The role test comes first because the static_cast below relies on it. Removed and
            // disabled groups have no say.
            if (c->uiRole() != UiRole::Group || GameObject::IsRemoved(c.get()) || !c->enabled()) continue;
            const auto* g = static_cast<const CanvasGroup*>(c.get());
            if (!g->_interactable) return false;
            // Tested after the group's own switch: a group that ignores its parents can still
            // refuse, but if it allows, the groups above are not asked.
            if (g->_ignoreParentGroups) return true;
        }
    }
    return true;
}

}  // namespace gridlark::platform
