/*
 * Checks how inset text is parsed and how the safe area is worked out from the surface size and
 * the insets.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/render/Screen.h"

namespace gridlark::platform {
namespace {

class ScreenTest : public ::testing::Test {
  protected:
    // Size and insets are static state that outlives a test, so both are put back here to keep one
    // test from affecting the next.
    ~ScreenTest() override {
        Screen::ResetSafeArea();
        Screen::SetSize(540, 960);
    }
};

TEST_F(ScreenTest, InsetsAreReadAsTopBottomAndOptionallyLeftRight) {
    struct Case {
        std::string text;
        std::optional<ScreenInsets> insets;
    };
    const Case cases[] = {
        {"90,60", ScreenInsets{90, 60, 0, 0}},
        {"90,60,12,8", ScreenInsets{90, 60, 12, 8}},
        {"0,0", ScreenInsets{}},
        {"90", std::nullopt},
        {"90,60,12", std::nullopt},
        {"90,-60", std::nullopt},
        {"90,sixty", std::nullopt},
        {"90,60,", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Screen::ParseInsets(c.text), c.insets) << c.text;
}

TEST_F(ScreenTest, SafeAreaIsTheSurfaceLessItsInsetsAndFollowsTheSize) {
    Screen::SetSize(540, 1170);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 540, 1170})) << "no notch without insets";
    // Insets come as top, bottom, left, right. With y up, the top one lowers the upper edge: 1170
    // - 90 = 1080, and the right edge is 540 - 20 = 520.
    Screen::SetSafeAreaInsets({90, 60, 10, 20});
    EXPECT_EQ(Screen::safeArea(), Rect::MinMax(10, 60, 520, 1080)) << "origin bottom-left";
    Screen::SetSize(768, 1024);
    EXPECT_EQ(Screen::safeArea(), Rect::MinMax(10, 60, 748, 934));
}

}  // namespace
}  // namespace gridlark::platform
