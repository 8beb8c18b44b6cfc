/*
 * Checks where UI rectangles land and when a change to one costs a render. The placement tests set
 * anchors, pivot, position and size on a child of a known parent and compare its world corners
 * with rectangles worked out by hand. The canvas tests run a frame at a chosen window size and
 * check the scale and the mapping to and from screen points. The last test counts rendered frames
 * around edits.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "support/TestApp.h"

namespace gridlark::platform {
namespace {

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.width, expected.width, 1e-3);
    EXPECT_NEAR(actual.height, expected.height, 1e-3);
}

// World rectangle (min corner and size) from the world corners.
Rect WorldRect(const RectTransform& rt) {
    // Corners 0 and 2 are diagonally opposite, so they span the rectangle while it is upright.
    // Once it is rotated they no longer give its bounds, and a test has to read the corners
    // directly.
    const auto c = rt.GetWorldCorners();
    return Rect::MinMax(c[0].x, c[0].y, c[2].x, c[2].y);
}

struct PlacementCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expectedWorld;  // inside a 400 x 200 parent whose bottom-left is at (100, 50)
};

class RectTransformTest : public ::testing::Test {
  protected:
    testing::TestApp app;
    GameObject* parent = nullptr;
    // The parent is anchored to the canvas's bottom-left corner, so its position reads directly as
    // world coordinates.
    void SetUp() override {
        Canvas* canvas = ui::CreateRootCanvas("Canvas");
        parent = ui::CreateObject(canvas->gameObject(), "Parent");
        ui::Place(parent, {0, 0}, {100, 50}, {400, 200});
    }
};

// Anchors plus position place the pivot, and sizeDelta is added to the span between the anchors.
// In the insets case that span is 400 x 200, so the size is 400 - 20 by 200 - 40 = 380 x 160;
// centred on (300, 150), its min corner is (110, 70).
TEST_F(RectTransformTest, PlacementFollowsAnchorsPivotAndSize) {
    const PlacementCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {250, 130, 100, 40}},
        {"top-left pivot", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {50, 30}, {110, 200, 50, 30}},
        {"stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 70, 380, 160}},
        {"stretch width, fixed height at top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, -10},
         {0, 60},
         {100, 180, 400, 60}},
        {"right edge, pivot right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-5, 0}, {80, 80}, {415, 110, 80, 80}},
        {"bottom half stretch", {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50, 400, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* child = ui::CreateObject(parent, c.name);
        RectTransform& rt = child->rectTransform();
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetAnchoredPosition(c.position);
        rt.SetSizeDelta(c.sizeDelta);
        ExpectRect(WorldRect(rt), c.expectedWorld);
        EXPECT_NEAR(rt.rect().width, c.expectedWorld.width, 1e-3);
    }
}

TEST_F(RectTransformTest, OffsetsMoveOneEdgeAndKeepTheOther) {
    auto* child = ui::CreateObject(parent, "Child");
    RectTransform& rt = child->rectTransform();
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetPivot({0.25f, 0.75f});
    rt.SetOffsetMin({12, 8});
    rt.SetOffsetMax({-30, -4});
    // The parent's corners (100, 50) and (500, 250), shifted by the offsets, give (112, 58) and
    // (470, 246), hence 358 x 188. The off-centre pivot must not matter.
    ExpectRect(WorldRect(rt), {112, 58, 358, 188});
    rt.SetOffsetMax({0, 0});  // only the top-right edge moves
    ExpectRect(WorldRect(rt), {112, 58, 388, 192});
    EXPECT_EQ(rt.offsetMin(), (Vector2{12, 8}));
}

TEST_F(RectTransformTest, ScaleAndRotationTurnAroundThePivot) {
    auto* child = ui::CreateObject(parent, "Child");
    ui::Place(child, {0, 0}, {0, 0}, {100, 50});  // pivot at the parent's bottom-left corner (100, 50)
    child->rectTransform().SetLocalScale({2, 2});
    // The pivot corner stays at (100, 50) while the size doubles from 100 x 50.
    ExpectRect(WorldRect(child->rectTransform()), {100, 50, 200, 100});
    child->rectTransform().SetLocalScale({1, 1});
    child->rectTransform().SetRotation(90);
    const auto corners = child->rectTransform().GetWorldCorners();
    EXPECT_NEAR(corners[2].x, 100 - 50, 1e-3);  // top-right (100, 50) local -> (-50, 100) turned
    EXPECT_NEAR(corners[2].y, 50 + 100, 1e-3);
}

TEST(CanvasScalerTest, RootCanvasUsesReferenceUnitsWidthMatched) {
    testing::TestApp app({.width = 540, .height = 1200});
    Canvas* canvas = ui::CreateRootCanvas("Canvas");
    auto* badge = ui::CreateObject(canvas->gameObject(), "Badge");
    ui::Place(badge, {1, 1}, {-48, -66}, {80, 80});
    app.RunFrames(1);
    // 540 pixels across 1080 reference units give 0.5, and the height follows as 1200 / 0.5 =
    // 2400.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    ExpectRect(canvas->rectTransform().rect(), {0, 0, 1080, 2400});  // taller screen: more units of height
    // The top-right pivot sits at (1080 - 48, 2400 - 66) = (1032, 2334); 80 less on both axes is
    // the min corner.
    ExpectRect(WorldRect(badge->rectTransform()), {952, 2254, 80, 80});
    // Screen pixels: y down, half size.
    EXPECT_EQ(app.ScreenCenterOf(badge), (Vector2{496, 1200 - 2294 * 0.5f}));
    Vector2 local;
    ASSERT_TRUE(Canvas::ScreenPointToLocalPoint(badge->rectTransform(), {496, 53}, local));
    EXPECT_NEAR(local.x, -40, 1e-3);  // the pivot is the top-right corner
    EXPECT_NEAR(local.y, -40, 1e-3);
    // Pixel (480, 40) is canvas point (960, 2320), inside the badge; (400, 40) has x = 800, left
    // of it.
    EXPECT_TRUE(Canvas::ContainsScreenPoint(badge->rectTransform(), {480, 40}));
    EXPECT_FALSE(Canvas::ContainsScreenPoint(badge->rectTransform(), {400, 40}));
}

TEST(CanvasScalerTest, NestedCanvasSharesTheRootScale) {
    testing::TestApp app({.width = 540, .height = 960});
    Canvas* root = ui::CreateRootCanvas("Canvas");
    auto* holder = ui::CreateStretched(root->gameObject(), "Holder");
    auto* nested = holder->AddComponent<Canvas>();
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(800);
    app.RunFrames(1);
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(Canvas::RootOf(holder), root);
    EXPECT_FLOAT_EQ(nested->scaleFactor(), 0.5f);
    // The rectangle is relative to the holder's pivot, here its centre, so it begins at minus half
    // its size.
    ExpectRect(holder->rectTransform().rect(), {-540, -960, 1080, 1920});
}

TEST(RectTransformDirtyTest, OnlyRealChangesAskForARender) {
    testing::TestApp app;
    Canvas* canvas = ui::CreateRootCanvas("Canvas");
    auto* child = ui::CreateObject(canvas->gameObject(), "Child");
    // Lets the renders caused by building the scene happen before the count is taken.
    app.RunFrames(2);
    const auto rendered = app.engine().RenderedFrames();
    child->rectTransform().SetSizeDelta(child->rectTransform().sizeDelta());  // same value
    app.RunFrames(3);
    EXPECT_EQ(app.engine().RenderedFrames(), rendered);
    child->rectTransform().SetAnchoredPosition({5, 5});
    app.RunFrames(3);
    // Three frames but one render: the change is drawn once, then the frames go idle.
    EXPECT_EQ(app.engine().RenderedFrames(), rendered + 1);
    child->SetActive(false);
    app.RunFrames(1);
    EXPECT_EQ(app.engine().RenderedFrames(), rendered + 2);
}

}  // namespace
}  // namespace gridlark::platform
