#pragma once
// Keeps a shell page's body (its scroll view's mask) above the bottom menu while the menu shows, and
// down to the bottom of the safe area while it does not (a page over a game). Placed in the UI's layout
// pass, so the body follows the menu in the frame it shows or hides.
#include "platform/ui/LayoutGroup.h"

namespace gridlark {

class ShellPageBody final : public platform::LayoutGroup {
  public:
    // The body's room at the bottom: the bottom menu's height while it shows, else nothing.
    static float BottomRoom();

    // The body asks nothing of a parent's layout.
    void CalculateAxis(int p_axis) override { _total[p_axis] = {}; }
    void SetAxis(int p_axis) override;
};

}  // namespace gridlark
