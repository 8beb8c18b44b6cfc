#pragma once
// Opacity and input switches for a subtree, multiplied with the groups above it unless it ignores them.
#include "platform/core/Component.h"

namespace gridlark::platform {

class CanvasGroup final : public Component {
  public:
    UiRole uiRole() const override { return UiRole::Group; }
    float alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool interactable() const { return _interactable; }
    void SetInteractable(bool on);
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool on);
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on);

    void OnEnable() override;
    void OnDisable() override;

    // Whether the groups above and on an object let it be used (interactable) or hit (blocks raycasts).
    static bool AllowsInteraction(const GameObject* object);

  private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace gridlark::platform
