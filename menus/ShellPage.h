#pragma once
// The frame of the shell's full pages (settings, language, more games): an opaque background, a header
// with the page's title and a close button, and a body between the header and the bottom menu, which
// stays shown under a full page.
#include <string>

#include "foundation/ScreenFrame.h"

namespace gridlark::platform {
class ScrollRect;
}

namespace gridlark {

struct ShellPage {
    static constexpr float kHeaderHeight = 170;
    static constexpr float kBottomMenuHeight = 200;

    ScreenFrame frame;
    platform::GameObject* body = nullptr;

    static ShellPage Make(platform::GameObject* p_parent, const std::string& p_name,
                          const std::string& p_titleKey);
    // A vertical scroll view filling the body; its content is anchored to the top and its height is the
    // caller's to set.
    platform::ScrollRect* AddScrollBody();
};

}  // namespace gridlark
