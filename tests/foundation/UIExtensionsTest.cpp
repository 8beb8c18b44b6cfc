/*
 * Checks rectangle helpers on a real root canvas: the horizontal screen check, which tells whether
 * a rectangle fits and how far to move it back, and the stretch and edge setters, which place a
 * child within its parent. Boxes for the screen check are given in canvas units from the left
 * edge, so the expected offsets can be worked out from the table. The setters are measured by
 * world corners, which show where a rectangle ends up whatever its anchors, pivot and scale are.
 */
#include <gtest/gtest.h>

#include "foundation/RectTransformExtensions.h"
#include "foundation/UIExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "support/LogCapture.h"
#include "support/TestApp.h"

namespace gridlark {
namespace {

using namespace platform;

// A 1080-unit wide canvas on a 540-pixel screen: world and screen differ by a factor of two.
class UIExtensionsTest : public ::testing::Test {
  protected:
    UIExtensionsTest() { canvas = ui::CreateRootCanvas("Canvas"); }
    // Anchor and pivot both sit at the left middle, so p_left is the box's left edge and p_left +
    // p_width its right edge: Box(880, 200) ends at 1080, exactly on the canvas's edge.
    RectTransform& Box(float p_left, float p_width) {
        GameObject* box = ui::CreateObject(canvas->gameObject(), "Box");
        box->rectTransform().SetAnchors({0, 0.5f}, {0, 0.5f});
        box->rectTransform().SetPivot({0, 0.5f});
        box->rectTransform().SetAnchoredPosition({p_left, 0});
        box->rectTransform().SetSizeDelta({p_width, 100});
        return box->rectTransform();
    }
    testing::TestApp app{testing::TestApp::Options{.width = 540, .height = 960}};
    Canvas* canvas = nullptr;
};

TEST_F(UIExtensionsTest, HorizontalCheckTellsHowFarToMoveBackIn) {
    struct Case {
        const char* name;
        float left, width;
        bool inside;
        float offsetX;
    };
    // Offsets are in canvas units, not pixels. A box at 910 ends at 1110, 30 past 1080, hence -30.
    // The last box spans -10 to 1190 and sticks out on both sides; the 110 on the right decides,
    // not the 10 on the left.
    const Case cases[] = {
        {"touching the left edge", 0, 200, true, 0},
        {"touching the right edge", 880, 200, true, 0},
        {"well inside", 300, 200, true, 0},
        {"past the left edge", -40, 200, false, 40},
        {"30 past the right edge", 910, 200, false, -30},
        {"wider than the screen: the right edge wins", -10, 1200, false, -110},
    };
    for (const Case& c : cases) {
        // Starts away from zero, so that the inside cases also prove that the check writes the
        // offset.
        Vector2 offset{99, 99};
        EXPECT_EQ(UIExtensions::IsInsideScreenHorizontal(Box(c.left, c.width), offset), c.inside) << c.name;
        EXPECT_FLOAT_EQ(offset.x, c.offsetX) << c.name;
        EXPECT_FLOAT_EQ(offset.y, 0) << c.name;
    }
}

TEST_F(UIExtensionsTest, ARectangleOnNoCanvasIsTakenAsInside) {
    testing::LogCapture log;
    GameObject* loose = GameObject::Create("Loose");
    Vector2 offset{5, 5};
    EXPECT_TRUE(UIExtensions::IsInsideScreenHorizontal(loose->rectTransform(), offset));
    EXPECT_EQ(offset, (Vector2{0, 0}));
    EXPECT_EQ(log.Count("[UIExtensions] Loose lies on no canvas"), 1u);
}

TEST_F(UIExtensionsTest, EdgeSettersPlaceEachEdgeInsideTheParent) {
    GameObject* parent = ui::CreateObject(canvas->gameObject(), "Parent");
    parent->rectTransform().SetSizeDelta({400, 300});
    RectTransform& child = ui::CreateObject(parent, "Child")->rectTransform();
    // The stretch makes the child cover its parent first. Four different distances then follow, so
    // that a mix-up of two edges would show.
    RectTransformExtensions::Stretch(child);
    RectTransformExtensions::SetLeft(child, 5);
    RectTransformExtensions::SetRight(child, 12);
    RectTransformExtensions::SetTop(child, 20);
    RectTransformExtensions::SetBottom(child, 30);
    // Corner 0 is read as the bottom left and corner 2 as the top right with y growing upwards, so
    // the subtraction turns round for the right and top edges.
    const auto outer = parent->rectTransform().GetWorldCorners();
    const auto inner = child.GetWorldCorners();
    EXPECT_FLOAT_EQ(inner[0].x - outer[0].x, 5) << "left";
    EXPECT_FLOAT_EQ(outer[2].x - inner[2].x, 12) << "right";
    EXPECT_FLOAT_EQ(outer[2].y - inner[2].y, 20) << "top";
    EXPECT_FLOAT_EQ(inner[0].y - outer[0].y, 30) << "bottom";

    for (const bool withZ : {false, true}) {
        // Scale, anchors and pivot are spoiled anew on each pass, so the corners can match the
        // parent's again only if the stretch undoes what the pass before it may have repaired.
        child.SetLocalScale({2, 2});
        child.SetAnchors({0.2f, 0.2f}, {0.4f, 0.4f});
        child.SetPivot({0, 1});
        if (withZ) {
            RectTransformExtensions::StretchWithZPos(child, -50);
        } else {
            RectTransformExtensions::Stretch(child);
        }
        EXPECT_EQ(child.GetWorldCorners(), outer) << "a stretch fills the parent again; with z: " << withZ;
        EXPECT_EQ(child.pivot(), (Vector2{0.5f, 0.5f}));
    }
}

}  // namespace
}  // namespace gridlark
