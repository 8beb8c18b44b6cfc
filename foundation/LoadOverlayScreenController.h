#pragma once
// The loading overlay: a full-screen layer with the game's logo, drawn for the skin in force (the bright
// or the dark logo), that takes every touch while a long task runs (the return after a long pause).
// Shown outside the screen stack.
#include "foundation/ScreenBase.h"

namespace gridlark {

class LoadOverlayScreenController final : public ScreenBase {
  public:
    // Set in the scene.
    platform::GameObject* logoBrightObject = nullptr;
    platform::GameObject* logoDarkObject = nullptr;

    void ShowScreen(bool p_Open) override;
    // Shows the logo of the skin in force.
    void InitScreen();
};

LoadOverlayScreenController* BuildLoadOverlay(platform::GameObject* p_parent);

}  // namespace gridlark
