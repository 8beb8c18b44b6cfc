/*
 * Lays out children in rows, columns and grids inside a 600 x 300 group and compares their
 * rectangles with sums worked out by hand. Each test sets up a layout group, adds children with
 * fixed sizes or layout elements, runs a frame so that the layout takes place, and then measures
 * from the group's top-left corner. Totals reported by the groups are checked too, as a parent
 * group or a size fitter builds on them.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UiFactory.h"
#include "support/TestApp.h"

namespace gridlark::platform {
namespace {

// Child rectangles relative to the group's top-left corner: x from the left, y from the top.
struct Box {
    float x, y, w, h;
};

class LayoutGroupTest : public ::testing::Test {
  protected:
    testing::TestApp app;
    GameObject* group = nullptr;
    void SetUp() override {
        Canvas* canvas = ui::CreateRootCanvas("Canvas");
        group = ui::CreateObject(canvas->gameObject(), "Group");
        // The expected numbers below rest on this 600 x 300 size. The offset of 100 makes sure
        // that boxes are measured from the group and not from the canvas.
        ui::Place(group, {0, 0}, {100, 100}, {600, 300});
    }
    GameObject* Child(const std::string& name, Vector2 size = {50, 50}) {
        auto* c = ui::CreateObject(group, name);
        c->rectTransform().SetSizeDelta(size);
        return c;
    }
    // A value of -1 leaves that property unset, so it puts no demand on the layout.
    LayoutElement* Element(GameObject* o, float minW, float prefW, float flexW, float prefH = -1) {
        auto* e = o->AddComponent<LayoutElement>();
        e->SetMinWidth(minW);
        e->SetPreferredWidth(prefW);
        e->SetFlexibleWidth(flexW);
        e->SetPreferredHeight(prefH);
        return e;
    }
    // Corners run bottom-left, top-left, top-right, bottom-right. World y grows upwards, so the
    // distance from the top is the group's top minus the child's.
    Box BoxOf(GameObject* o) {
        const auto c = o->rectTransform().GetWorldCorners();
        const auto g = group->rectTransform().GetWorldCorners();
        return {c[1].x - g[1].x, g[1].y - c[1].y, c[2].x - c[1].x, c[1].y - c[0].y};
    }
    void ExpectBox(GameObject* o, Box e) {
        SCOPED_TRACE(o->name());
        const Box b = BoxOf(o);
        EXPECT_NEAR(b.x, e.x, 1e-3);
        EXPECT_NEAR(b.y, e.y, 1e-3);
        EXPECT_NEAR(b.w, e.w, 1e-3);
        EXPECT_NEAR(b.h, e.h, 1e-3);
    }
};

TEST_F(LayoutGroupTest, HorizontalShareGoesToFlexibleChildren) {
    auto* row = group->AddComponent<HorizontalLayoutGroup>();
    // Padding is left, right, top, bottom: the inner width is 600 - 10 - 20 = 570 and the height
    // 300 - 5 - 15 = 280.
    row->SetPadding({10, 20, 5, 15});
    row->SetSpacing(10);
    row->SetChildForceExpand(false, true);  // full height, widths by flexibility
    auto* a = Child("A");
    auto* b = Child("B");
    auto* c = Child("C");
    Element(a, 50, 100, 0);
    Element(b, 50, 100, 1);
    Element(c, 50, 100, 3);
    app.RunFrames(1);
    // Inner width 570, preferred 300 + 20 spacing: 250 spare, split 1:3 over B and C.
    ExpectBox(a, {10, 5, 100, 280});
    // B gets a quarter of the 250, so 100 + 62.5, and starts at 10 + 100 + 10 = 120. C gets 100 +
    // 187.5 and starts at 120 + 162.5 + 10 = 292.5.
    ExpectBox(b, {120, 5, 162.5f, 280});
    ExpectBox(c, {292.5f, 5, 287.5f, 280});
}

TEST_F(LayoutGroupTest, HorizontalShrinksBetweenMinAndPreferred) {
    auto* row = group->AddComponent<HorizontalLayoutGroup>();
    auto* a = Child("A");
    auto* b = Child("B");
    Element(a, 100, 500, 0);
    Element(b, 100, 500, 0);
    app.RunFrames(1);
    // 600 lies half way from the minimum (200) to the preferred (1000) total; no preferred height.
    ExpectBox(a, {0, 0, 300, 0});
    // Each child goes half way too: 100 + 0.5 * (500 - 100) = 300.
    ExpectBox(b, {300, 0, 300, 0});
    EXPECT_FLOAT_EQ(row->total(0).preferred, 1000);
}

TEST_F(LayoutGroupTest, VerticalAlignsUncontrolledChildren) {
    auto* column = group->AddComponent<VerticalLayoutGroup>();
    // The group only positions the children, which keep the sizes given to Child.
    column->SetChildControlSize(false, false);
    column->SetSpacing(20);
    column->SetChildAlignment(TextAnchor::MiddleCenter);
    auto* a = Child("A", {100, 40});
    auto* b = Child("B", {200, 60});
    // Neither this child nor the ignored one may add height or spacing; either would shift the two
    // measured boxes.
    auto* hidden = Child("Hidden", {500, 500});
    hidden->SetActive(false);
    auto* ignored = Child("Ignored", {10, 10});
    ignored->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    ignored->rectTransform().SetAnchoredPosition({7, 7});
    app.RunFrames(1);
    // Content 120 high centred in 300: starts 90 from the top; each child centred across.
    ExpectBox(a, {250, 90, 100, 40});
    // Its top is 90 + 40 + 20 spacing = 150, and its left edge (600 - 200) / 2 = 200.
    ExpectBox(b, {200, 150, 200, 60});
    EXPECT_EQ(ignored->rectTransform().anchoredPosition(), (Vector2{7, 7}));
}

TEST_F(LayoutGroupTest, GridFillsRowsWithFixedColumns) {
    auto* grid = group->AddComponent<GridLayoutGroup>();
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 3);
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 5});
    grid->SetPadding({20, 0, 30, 0});
    std::vector<GameObject*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(Child("Cell" + std::to_string(i)));
    app.RunFrames(1);
    ExpectBox(cells[0], {20, 30, 100, 50});
    // Index 4 is the second column of the second row: x = 20 + 100 + 10, y = 30 + 50 + 5.
    ExpectBox(cells[4], {130, 85, 100, 50});
    ExpectBox(cells[6], {20, 140, 100, 50});
    // Three columns with two gaps take 3 * 100 + 2 * 10 = 320; seven cells need three rows, 3 * 50
    // + 2 * 5 = 160.
    EXPECT_FLOAT_EQ(grid->total(0).preferred, 20 + 320);
    EXPECT_FLOAT_EQ(grid->total(1).preferred, 30 + 160);
}

TEST_F(LayoutGroupTest, FitterSizesANestedGroupToItsChildren) {
    auto* column = group->AddComponent<VerticalLayoutGroup>();
    column->SetChildControlSize(true, true);
    column->SetPadding({0, 0, 10, 10});
    auto* fitter = group->AddComponent<ContentSizeFitter>();
    // Width stays at the placed 600, while height follows the children and replaces the placed
    // 300.
    fitter->SetFit(ContentSizeFitter::FitMode::Unconstrained, ContentSizeFitter::FitMode::PreferredSize);
    auto* a = Child("A");
    Element(a, -1, -1, -1, 80);
    auto* inner = Child("Inner");
    auto* row = inner->AddComponent<HorizontalLayoutGroup>();
    row->SetPadding({0, 0, 4, 4});
    // Created directly because Child would parent it to the outer group. Its 120 plus the row's
    // padding of 4 + 4 gives the inner group its 128.
    auto* leaf = ui::CreateObject(inner, "Leaf");
    auto* e = leaf->AddComponent<LayoutElement>();
    e->SetPreferredHeight(120);
    e->SetPreferredWidth(90);
    app.RunFrames(1);
    EXPECT_FLOAT_EQ(group->rectTransform().rect().height, 10 + 80 + 128 + 10);
    ExpectBox(inner, {0, 90, 90, 128});  // not expanded: its preferred width
    ExpectBox(leaf, {0, 94, 90, 120});

    // The change sits two levels down, so it has to pass through the inner row (20 + 8 = 28) and
    // the column to reach the fitter.
    e->SetPreferredHeight(20);  // a change lays out again on the next frame
    app.RunFrames(1);
    EXPECT_FLOAT_EQ(group->rectTransform().rect().height, 10 + 80 + 28 + 10);
}

}  // namespace
}  // namespace gridlark::platform
