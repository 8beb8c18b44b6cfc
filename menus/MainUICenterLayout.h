#pragma once
// Lays the dashboard centre out in the UI's layout pass: after the canvas has taken the window's size and
// before the frame is drawn, so that a new window size or a first dashboard never shows one frame of the
// old layout.
#include <functional>

#include "platform/ui/LayoutGroup.h"

namespace gridlark {

class MainUICenterLayout final : public platform::LayoutGroup {
  public:
    // Places the centre for the size its canvas has now.
    std::function<void()> layOut;

    // The centre's size is its parent's; it asks nothing of its children.
    void CalculateAxis(int p_axis) override { _total[p_axis] = {}; }
    void SetAxis(int p_axis) override {
        if (p_axis == 1 && layOut) layOut();
    }
};

}  // namespace gridlark
