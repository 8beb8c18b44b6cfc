/*
 * Exercises a vertical list that builds only the rows near its viewport and reuses them as it
 * scrolls. Rows acts as the data source: it reports a count and a row size, and fills a Row with
 * the index the list asks for. The fixture loads 1000 rows at position 0, and the tests then move
 * the list by position, jump, tween, drag or wheel. Shown() reads the live cells back as indices,
 * which should cover the content from position - 200 to position + 700, cut off at its ends.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiFactory.h"
#include "support/TestApp.h"

namespace gridlark::platform {
namespace {

class Row final : public CellView {
  public:
    int filledWith = -1;
};

class Rows final : public IRecyclingListDelegate {
  public:
    int count = 1000;
    float size = 100;
    int created = 0;
    int GetNumberOfCells(RecyclingList&) override { return count; }
    float GetCellViewSize(RecyclingList&, int) override { return size; }
    CellView* GetCellView(RecyclingList& list, int dataIndex, int) override {
        // The lambda runs only when the list has no spare "row" cell to hand out, so created
        // counts real objects. Each cell under this name is made here with a Row on it, which is
        // what makes the static_cast valid.
        auto* row = static_cast<Row*>(list.DequeueCell("row", [this](GameObject* content) {
            ++created;
            return ui::CreateImage(content, "Row", Color::White())->gameObject()->AddComponent<Row>();
        }));
        // A reused row still holds the index of its former place, so it is refilled on every
        // request. Shown() compares this value with the cell's dataIndex to catch a stale row.
        row->filledWith = dataIndex;
        return row;
    }
};

// A 500-unit-high viewport with 100-unit rows and 200 units of rows kept beyond each edge.
class RecyclingListTest : public ::testing::Test {
  protected:
    testing::TestApp app;
    Rows rows;
    RecyclingList* list = nullptr;
    void SetUp() override {
        Canvas* canvas = ui::CreateRootCanvas("Canvas");
        auto* viewport = ui::CreateObject(canvas->gameObject(), "List");
        ui::Place(viewport, {0, 0}, {100, 100}, {600, 500});
        viewport->AddComponent<Image>()->SetColor(Color::Clear());
        list = viewport->AddComponent<RecyclingList>();
        list->lookAhead = 200;
        list->delegate = &rows;
        // The reload works from lookAhead and the delegate, so both are set before it.
        list->ReloadData(0);
        app.RunFrames(1);
    }
    std::vector<int> Shown() const {
        std::vector<int> out;
        for (CellView* c : list->activeCells()) {
            EXPECT_TRUE(c->gameObject()->activeSelf());
            EXPECT_EQ(static_cast<Row*>(c)->filledWith, c->dataIndex);
            out.push_back(c->dataIndex);
        }
        return out;
    }
    static std::vector<int> Range(int first, int last) {
        std::vector<int> v;
        for (int i = first; i <= last; ++i) v.push_back(i);
        return v;
    }
};

TEST_F(RecyclingListTest, OnlyVisibleRowsAndTheMarginExist) {
    EXPECT_EQ(Shown(), Range(0, 6));  // 0..500 visible, rows up to 700 kept
    EXPECT_EQ(rows.created, 7);
    EXPECT_FLOAT_EQ(list->content().rect().height, 100000);
    list->SetScrollPosition(5000);
    // The kept span is 5000 - 200 = 4800 to 5500 + 200 = 5700: row 48 starts at its top and row 56
    // ends at its bottom. Cell 2 is therefore row 50.
    EXPECT_EQ(Shown(), Range(48, 56));
    // A row sits at its place in the content: row 50 starts 5000 below the top.
    RectTransform& row50 = list->activeCells()[2]->rectTransform();
    EXPECT_FLOAT_EQ(row50.anchoredPosition().y, -5000);
}

TEST_F(RecyclingListTest, ScrollingThroughReusesTheSameFewObjects) {
    std::set<const CellView*> objects;
    // A step of 37 makes the edges of the 900-unit span fall inside rows at nearly every stop. The
    // span then touches 10 rows, against 9 when aligned, hence the limit of 10.
    for (float pos = 0; pos <= list->ScrollSize(); pos += 37) {
        list->SetScrollPosition(pos);
        for (CellView* c : list->activeCells()) objects.insert(c);
        ASSERT_LE(list->activeCells().size(), 10u);
    }
    EXPECT_LE(rows.created, 10);
    EXPECT_EQ(objects.size(), static_cast<size_t>(rows.created));
    // Each row ever made is either shown or waiting for reuse; none is dropped on the way.
    EXPECT_EQ(list->activeCells().size() + list->recycledCount(), static_cast<size_t>(rows.created));
}

TEST_F(RecyclingListTest, ReloadAtANormalizedPositionAndJumps) {
    rows.count = 101;  // 10100 high, 9600 of scrolling
    list->ReloadData(0.5f);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 4800);
    // 4800 - 200 = 4600, the top of row 46.
    EXPECT_EQ(Shown().front(), 46);
    list->JumpToDataIndex(20);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 2000);
    list->JumpToDataIndex(20, 0.5f, 0.5f);  // the row's middle at the view's middle
    EXPECT_FLOAT_EQ(list->scrollPosition(), 2000 - 250 + 50);
    // Row 100 starts at 10000, past the 9600 that can be scrolled.
    list->JumpToDataIndex(100);  // clamped to the end
    EXPECT_FLOAT_EQ(list->normalizedScrollPosition(), 1);
    EXPECT_EQ(Shown().back(), 100);
    rows.count = 0;
    list->ReloadData(0.3f);
    EXPECT_TRUE(list->activeCells().empty());
}

TEST_F(RecyclingListTest, TweenedScrollArrivesAndCallsBack) {
    bool done = false;
    list->TweenToDataIndex(300, 0.5f, [&] { done = true; });
    // Out-quad has covered 1 - 0.5 * 0.5 = 0.75 of the way by now, about 22500.
    app.Advance(0.25);
    EXPECT_GT(list->scrollPosition(), 15000);  // out-quad: past half way at half time
    EXPECT_LT(list->scrollPosition(), 30000);
    EXPECT_FALSE(done);
    app.Advance(0.3);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 30000);
    EXPECT_EQ(Shown().front(), 298);
}

TEST_F(RecyclingListTest, DraggingScrollsWithInertiaAndStaysInBounds) {
    // Viewport spans screen y 1320..1820 (canvas 100..600) at scale 1.
    app.Drag({400, 1700}, {400, 1400}, 6);  // drag up: content moves up, scroll position grows
    const float afterDrag = list->scrollPosition();
    EXPECT_GT(afterDrag, 250);
    app.Advance(0.5);
    EXPECT_GT(list->scrollPosition(), afterDrag) << "keeps gliding after release";
    app.Advance(5);
    EXPECT_EQ(list->scrollRect().velocity(), (Vector2{0, 0}));
    // The first kept row lies under position - 200, and the cast drops the fraction: position 830
    // gives 6.3, so row 6. The max covers the start, where the difference is negative.
    EXPECT_EQ(Shown().front(), std::max(0, static_cast<int>((list->scrollPosition() - 200) / 100)));

    list->SetScrollPosition(0);
    app.Drag({400, 1400}, {400, 1700}, 6);  // pulled past the top
    app.Advance(2);
    EXPECT_NEAR(list->scrollPosition(), 0, 0.5) << "springs back to the start";
}

TEST_F(RecyclingListTest, WheelScrollsAndCannotLeaveTheContent) {
    app.events().Scroll({400, 1500}, {0, -2});  // two steps towards the end
    EXPECT_FLOAT_EQ(list->scrollPosition(), 240);
    // One step is worth 120, so ten steps back would reach 240 - 1200 = -960 without the clamp.
    app.events().Scroll({400, 1500}, {0, 10});
    EXPECT_FLOAT_EQ(list->scrollPosition(), 0);
    // This scale runs opposite to the list's normalizedScrollPosition(), where 1 is the end.
    EXPECT_FLOAT_EQ(list->scrollRect().verticalNormalizedPosition(), 1);  // top
}

}  // namespace
}  // namespace gridlark::platform
