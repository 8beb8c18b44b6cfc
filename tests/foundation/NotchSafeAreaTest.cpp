/*
 * Checks how a container is fitted inside the part of the screen that notches and system bars
 * leave free. The first group starts the whole game on a tall screen and measures where its bars
 * and board end up; the second wakes a single container on a bare canvas to test the rules one by
 * one. Insets are given in window pixels, anchors are fractions of the canvas, and the static
 * sizes are in canvas units. Screen and device settings are shared by the whole process, so the
 * fixtures reset them at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/GameScreenFixture.h"
#include "foundation/AppSettings.h"
#include "foundation/NotchSafeArea.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/device/Device.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "support/ScreenBox.h"

namespace gridlark {
namespace {

using namespace platform;

// The shipped game on a tall phone, with and without a notch at the top and a bar at the bottom.
struct InsetCase {
    // Becomes the end of the test's name, for which GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    // Listed as top, bottom, left, right, so {90, 60} means 90 pixels at the top and 60 at the
    // bottom.
    ScreenInsets insets;
};

class NotchSafeAreaGameTest : public testing::GameScreenFixture,
                              public ::testing::WithParamInterface<InsetCase> {
  protected:
    NotchSafeAreaGameTest() : GameScreenFixture(false, 540, 1170) {}
    ~NotchSafeAreaGameTest() override { Screen::ResetSafeArea(); }
    // Takes a path below the master canvas's safe area. Boxes are in window pixels counted from
    // the top, which is why the expected bottom edge is 1170 minus the inset.
    testing::ScreenBox BoxOf(const std::string& p_path) {
        return testing::ScreenBoxOf(Find("MasterCanvas/SafeArea/" + p_path));
    }
};

TEST_P(NotchSafeAreaGameTest, BarsAndTheGameScreenSitInsideTheSafeArea) {
    const ScreenInsets insets = GetParam().insets;
    // Set before the app starts, so the containers already meet these insets when they wake.
    Screen::SetSafeAreaInsets(insets);
    StartApp();
    const float top = insets.top, bottom = 1170 - insets.bottom;
    EXPECT_NEAR(BoxOf("TopBar").top, top, 1) << "the top bar hangs from the safe area's top edge";
    EXPECT_NEAR(BoxOf("BottomMenu").bottom, bottom, 1) << "the bottom menu stands on its bottom edge";
    // Both sizes are heights above the canvas's bottom edge, on a canvas 1920 units high. With
    // insets of 90 and 60, BottomSize is 60 / 1170 * 1920 = 98.5 and TopSize is 1080 / 1170 * 1920
    // = 1772.3.
    EXPECT_NEAR(NotchSafeArea::BottomSize(), insets.bottom / 1170 * 1920, 0.5f);
    EXPECT_NEAR(NotchSafeArea::TopSize(), (1170 - insets.top) / 1170 * 1920, 0.5f);

    StartNewGame();
    const testing::ScreenBox content = BoxOf("Screens/GameScreen/Content/SafeArea");
    EXPECT_NEAR(content.top, top, 1);
    EXPECT_LE(content.bottom, bottom + 1) << "the banner's room comes on top of the safe area's";
    EXPECT_GE(BoxOf("Screens/GameScreen/Content/SafeArea/BoardGroup").top, top - 1);
}

// Insets named by the settings (or the command line, which replaces them there) reach the game as it starts.
TEST_P(NotchSafeAreaGameTest, InsetsOfTheSettingsAreAppliedAtTheStart) {
    const ScreenInsets insets = GetParam().insets;
    // Goes through the settings instead of the screen, so the start of the app has to pass the
    // insets on.
    AppSettings::SetSafeAreaInsets(insets);
    StartApp();
    EXPECT_EQ(Screen::safeAreaInsets(), insets);
    EXPECT_NEAR(BoxOf("TopBar").top, insets.top, 1);
    EXPECT_NEAR(BoxOf("BottomMenu").bottom, 1170 - insets.bottom, 1);
}

INSTANTIATE_TEST_SUITE_P(Phones, NotchSafeAreaGameTest,
                         ::testing::Values(InsetCase{"NoInsets", {}}, InsetCase{"Notch", {90, 60}}),
                         [](const auto& p_info) { return std::string(p_info.param.name); });

// One container on a hand-built canvas, for the rules of the check itself.
class NotchSafeAreaTest : public ::testing::Test {
  protected:
    NotchSafeAreaTest() { canvas = ui::CreateRootCanvas("MasterCanvas"); }
    ~NotchSafeAreaTest() override {
        Device::SetPlatform(PlatformKind::Desktop);
        Screen::ResetSafeArea();
    }
    // A container authored with a margin, fitted as it wakes.
    RectTransform& Wake() {
        GameObject* container = ui::CreateObject(canvas->gameObject(), "SafeArea");
        // The anchors are set before the component is added, so they are the authored ones that it
        // returns to when there are no insets.
        container->rectTransform().SetAnchors({0.1f, 0.1f}, {0.9f, 0.9f});
        container->AddComponent<NotchSafeArea>()->masterCanvasScaler = canvas->GetComponent<CanvasScaler>();
        return container->rectTransform();
    }
    testing::TestApp app{testing::TestApp::Options{.width = 540, .height = 1170}};
    Canvas* canvas = nullptr;
};

TEST_F(NotchSafeAreaTest, WithoutTopOrBottomInsetsTheAuthoredAnchorsStay) {
    for (const ScreenInsets insets : {ScreenInsets{}, ScreenInsets{0, 0, 40, 40}}) {
        Screen::SetSafeAreaInsets(insets);
        RectTransform& rect = Wake();
        EXPECT_EQ(rect.anchorMin(), (Vector2{0.1f, 0.1f})) << insets.left;
        EXPECT_EQ(rect.anchorMax(), (Vector2{0.9f, 0.9f})) << insets.left;
        EXPECT_EQ(NotchSafeArea::Instance, rect.gameObject()->GetComponent<NotchSafeArea>());
    }
}

// The top edge is (1170 - 117 + 20) / 1170, about 0.917 of the height. The left anchor is 54 / 540
// = 0.1, which makes LeftSize 108 of the 1080 canvas units. RightSize is the right edge measured
// from the left, so without a right inset it is the full 1080.
TEST_F(NotchSafeAreaTest, OnIOSTheTopEdgeLies20PixelsAboveTheSafeArea) {
    Screen::SetSafeAreaInsets({117, 0, 54, 0});
    Device::SetPlatform(PlatformKind::IOS);
    RectTransform& rect = Wake();
    EXPECT_EQ(rect.gameObject()->GetComponent<NotchSafeArea>()->topMenuOffset, (Vector2{0, 20}));
    EXPECT_NEAR(rect.anchorMin().x, 54.0f / 540, 1e-6f);
    EXPECT_NEAR(rect.anchorMin().y, 0, 1e-6f);
    EXPECT_NEAR(rect.anchorMax().x, 1, 1e-6f);
    EXPECT_NEAR(rect.anchorMax().y, (1170.0f - 117 + 20) / 1170, 1e-6f);
    EXPECT_NEAR(NotchSafeArea::LeftSize(), 54.0f / 540 * 1080, 1e-3f);
    EXPECT_NEAR(NotchSafeArea::RightSize(), 1080, 1e-3f);
}

// A canvas kept to an upright tablet's shape shows in a centred column of a wide window: the insets
// count against the column, and a resized window or removed insets fit the container again.
TEST_F(NotchSafeAreaTest, InAWideWindowsColumnTheInsetsCountAgainstTheColumnAndFollowTheWindow) {
    // At 600 pixels high, an aspect of 0.75 gives a column 450 pixels wide, with 175 pixels of
    // window on either side.
    canvas->GetComponent<CanvasScaler>()->widestAspect = 0.75f;
    Screen::SetSize(800, 600);
    Screen::SetSafeAreaInsets({60, 30, 0, 0});
    RectTransform& rect = Wake();
    EXPECT_NEAR(rect.anchorMin().x, 0, 1e-6f) << "the column's left edge, not the window's";
    EXPECT_NEAR(rect.anchorMax().x, 1, 1e-6f);
    EXPECT_NEAR(rect.anchorMin().y, 30.0f / 600, 1e-6f);
    EXPECT_NEAR(rect.anchorMax().y, 540.0f / 600, 1e-6f);
    // This window is narrower than the widest aspect, so the canvas fills it. The same insets now
    // weigh half as much: 30 / 1200 = 0.025 at the bottom. No frame runs before the checks, so the
    // change of size itself has to refit the container.
    Screen::SetSize(600, 1200);
    EXPECT_NEAR(rect.anchorMin().y, 30.0f / 1200, 1e-6f) << "the resized window";
    EXPECT_NEAR(rect.anchorMax().y, 1140.0f / 1200, 1e-6f);
    Screen::SetSafeAreaInsets({});
    EXPECT_EQ(rect.anchorMin(), (Vector2{0.1f, 0.1f})) << "no insets: the authored anchors again";
    EXPECT_EQ(rect.anchorMax(), (Vector2{0.9f, 0.9f}));
    Screen::SetSize(540, 1170);
}

}  // namespace
}  // namespace gridlark
