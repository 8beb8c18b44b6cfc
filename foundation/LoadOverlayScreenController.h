#pragma once
// The loading overlay: a full-screen dimmed layer with a turning spinner that takes every touch while a
// long task runs (the return after a long pause). Shown outside the screen stack.
#include "foundation/ScreenBase.h"
#include "platform/core/TweenHandle.h"

namespace gridlark {

class LoadOverlayScreenController final : public ScreenBase {
  public:
    platform::RectTransform* spinner = nullptr;

    void ShowScreen(bool p_Open) override;
    void OnDisable() override { _spin.Kill(); }

  private:
    platform::TweenHandle _spin;
};

LoadOverlayScreenController* BuildLoadOverlay(platform::GameObject* p_parent);

}  // namespace gridlark
