/*
 * Checks which parts of the surface must be redrawn when one draw list follows another. A
 * DirtyRegions object remembers the list of its last Update, so nearly every test draws a first
 * frame, edits the list, updates again and looks at the resulting rectangles. Most start from the
 * same grid of twenty boxes, whose fixed positions give the expected pixels. Covered demands at
 * least an area and Untouched forbids one, so the rectangles may be somewhat larger than the
 * change without failing a test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/render/DirtyRegions.h"

namespace gridlark::platform {
namespace {

// The surface has 240,000 pixels, the figure against which the area limits below are measured.
constexpr int kWidth = 400, kHeight = 600;

const Color kRed = Color::Rgba8(220, 40, 40);

// A box of w x h pixels with its top-left corner at x, y.
DrawCommand Box(float x, float y, float w, float h, Color color = kRed) {
    DrawCommand cmd;
    cmd.shape = {ShapeKind::RoundedBox, 6, 0, 0};
    cmd.local = {0, 0, w, h};
    // The flip puts local (0, 0) at the bottom left, so ty holds the bottom edge: a box at y = 100
    // with height 30 has ty = 130, and its local top edge, 30, lands on 130 - 30 = 100.
    cmd.toPixels = {1, 0, 0, -1, x, y + h};  // local y up
    cmd.color = color;
    return cmd;
}

// Twenty boxes of 30 x 30 in a grid of 4 columns, 80 pixels apart.
DrawList Grid() {
    DrawList list;
    // The division i / 4 is meant to be whole, as it gives the row. Item 5 is in column 1, row 1,
    // so at 100,100; item 19 is in column 3, row 4, so at 260,340. Neighbours are 50 pixels apart,
    // which leaves room for a change that touches no other box.
    for (int i = 0; i < 20; ++i)
        list.commands.push_back(Box(20 + 80 * float(i % 4), 20 + 80 * float(i / 4), 30, 30));
    return list;
}

// Fractions are cut off, so pass whole pixels.
SDL_Rect PixelsOf(float x, float y, float w, float h) { return {int(x), int(y), int(w), int(h)}; }

bool Inside(const std::vector<SDL_Rect>& rects, int x, int y) {
    const SDL_Point p{x, y};
    // SDL counts the left and top edges as inside and the right and bottom ones as outside, so a
    // rectangle from 100 with width 30 holds 100 to 129.
    for (const SDL_Rect& r : rects)
        if (SDL_PointInRect(&p, &r)) return true;
    return false;
}

// Every pixel of `area` is to be redrawn.
::testing::AssertionResult Covered(const DirtyRegions& dirty, const SDL_Rect& area) {
    // Goes pixel by pixel because several rectangles may cover the area between them while none
    // holds it alone.
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x)
            if (!Inside(dirty.rects(), x, y))
                return ::testing::AssertionFailure() << x << "," << y << " is not redrawn";
    return ::testing::AssertionSuccess();
}

// No pixel of `area` is redrawn.
::testing::AssertionResult Untouched(const DirtyRegions& dirty, const SDL_Rect& area) {
    // Rectangles that merely share an edge with the area do not intersect it and are allowed.
    for (const SDL_Rect& r : dirty.rects())
        if (SDL_HasIntersection(&r, &area))
            return ::testing::AssertionFailure()
                   << "redrawn: " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    return ::testing::AssertionSuccess();
}

// The grid drawn once, so that the next update compares with it.
DirtyRegions AfterGrid() {
    // The first Update has nothing to compare with and redraws everything, so a test has to call
    // Update once more to see the effect of a change.
    DirtyRegions dirty;
    dirty.Update(Grid(), kWidth, kHeight);
    return dirty;
}

TEST(DirtyRegionsTest, TheSameListAgainRedrawsNothing) {
    DirtyRegions dirty = AfterGrid();
    dirty.Update(Grid(), kWidth, kHeight);
    EXPECT_TRUE(dirty.unchanged());
    EXPECT_EQ(dirty.area(), 0);
}

TEST(DirtyRegionsTest, WhatLeavesNoPictureToBuildOnRedrawsEverything) {
    struct Case {
        const char* name;
        // May alter the remembered state, the next list or the surface width; each case uses just
        // one of them.
        std::function<void(DirtyRegions&, DrawList&, int& width)> change;
    };
    // The last case adds a box of 400 x 420 pixels, 168,000 of 240,000 or 70 percent, where a full
    // redraw is expected in place of a partial one.
    const Case cases[] = {
        {"the first list", [](DirtyRegions& d, DrawList&, int&) { d = DirtyRegions(); }},
        {"an invalidation", [](DirtyRegions& d, DrawList&, int&) { d.Invalidate(); }},
        {"a new surface size", [](DirtyRegions&, DrawList&, int& width) { width = kWidth + 1; }},
        {"a new clear colour", [](DirtyRegions&, DrawList& l, int&) { l.clearColor = Color::Black(); }},
        {"a change over most of the screen",
         [](DirtyRegions&, DrawList& l, int&) { l.commands.push_back(Box(0, 0, kWidth, kHeight * 0.7f)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DirtyRegions dirty = AfterGrid();
        DrawList list = Grid();
        int width = kWidth;
        c.change(dirty, list, width);
        dirty.Update(list, width, kHeight);
        EXPECT_TRUE(dirty.full());
        ASSERT_EQ(dirty.rects().size(), 1u);
        // Uses the changed width, so after a resize the new column at x = 400 has to be covered as
        // well.
        EXPECT_TRUE(Covered(dirty, {0, 0, width, kHeight}));
    }
}

TEST(DirtyRegionsTest, AChangedItemDirtiesItsOldAndNewBoundsOnly) {
    // Freed by SDL_FreeSurface through the shared pointer. It outlives the cases, whose lambda
    // captures it by reference.
    const auto surface = std::shared_ptr<SDL_Surface>(
        SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    struct Case {
        const char* name;
        std::function<void(std::vector<DrawCommand>&)> change;
        std::vector<SDL_Rect> redrawn;  // at least
    };
    // Item 5 is the box at 100,100.
    const Case cases[] = {
        {"a new colour", [](auto& c) { c[5].color = Color::Black(); }, {PixelsOf(100, 100, 30, 30)}},
        {"a new alpha", [](auto& c) { c[5].color.a = 0.5f; }, {PixelsOf(100, 100, 30, 30)}},
        {"moved",
         [](auto& c) { c[5] = Box(300, 500, 30, 30); },
         {PixelsOf(100, 100, 30, 30), PixelsOf(300, 500, 30, 30)}},
        {"resized", [](auto& c) { c[5].local.width = 50; }, {PixelsOf(100, 100, 50, 30)}},
        {"a new shape", [](auto& c) { c[5].shape = {ShapeKind::Circle}; }, {PixelsOf(100, 100, 30, 30)}},
        {"a picture instead", [&](auto& c) { c[5].surface = surface; }, {PixelsOf(100, 100, 30, 30)}},
        {"less filled", [](auto& c) { c[5].fillAmount = 0.5f; }, {PixelsOf(100, 100, 30, 30)}},
        {"clipped",
         [](auto& c) {
             // Now only 10 x 10 pixels remain visible, but the whole old box has to be redrawn,
             // because the rest of it disappears.
             c[5].clipped = true;
             c[5].clip = {100, 100, 10, 10};
         },
         {PixelsOf(100, 100, 30, 30)}},
        {"taken out", [](auto& c) { c.erase(c.begin() + 5); }, {PixelsOf(100, 100, 30, 30)}},
        {"one put in",
         [](auto& c) { c.insert(c.begin() + 5, Box(300, 500, 30, 30)); },
         {PixelsOf(300, 500, 30, 30)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DirtyRegions dirty = AfterGrid();
        DrawList list = Grid();
        c.change(list.commands);
        dirty.Update(list, kWidth, kHeight);
        // Without this the Covered checks would prove nothing, as a full redraw covers every
        // rectangle.
        ASSERT_FALSE(dirty.full());
        for (const SDL_Rect& r : c.redrawn) EXPECT_TRUE(Covered(dirty, r));
        EXPECT_TRUE(Untouched(dirty, PixelsOf(20, 20, 30, 30))) << "the first box stays";
        // Taking out or putting in item 5 moves the last box from index 19 to 18 or 20. Comparing
        // the lists index by index would dirty it, so the items have to be matched across the
        // shift.
        EXPECT_TRUE(Untouched(dirty, PixelsOf(260, 340, 30, 30))) << "the last box stays";
    }
}

// Only what changes a drawn 8-bit value counts: a fade's steps within one level, and whatever happens to
// an item too faint to draw, redraw nothing; the step to the next level, or out of sight, does.
TEST(DirtyRegionsTest, ChangesBelowOneEightBitLevelRedrawNothing) {
    struct Case {
        const char* name;
        float alphaBefore;
        std::function<void(DrawCommand&)> change;
        bool redraws;
    };
    // Levels are the values times 255, rounded to the nearest. Alpha 0.5 is 127.5 and 0.4 more
    // makes 127.9, both level 128; a whole step gives 128.5, level 129. An alpha of 0.4 / 255
    // rounds to 0 and is not drawn, while 0.6 / 255 rounds to 1 and is. Red goes from 220 to 220.3
    // and stays 220.
    const Case cases[] = {
        {"alpha within one level", 0.5f, [](auto& c) { c.color.a = 0.5f + 0.4f / 255; }, false},
        {"red within one level", 1, [](auto& c) { c.color.r += 0.3f / 255; }, false},
        {"alpha to the next level", 0.5f, [](auto& c) { c.color.a = 0.5f + 1.0f / 255; }, true},
        {"a faint item moved", 0.4f / 255, [](auto& c) { c.toPixels.ty += 40; }, false},
        {"a faint item fading on below a level", 0.4f / 255, [](auto& c) { c.color.a = 0.1f / 255; }, false},
        {"a faint item taking shape", 0.4f / 255, [](auto& c) { c.shape = {ShapeKind::Circle}; }, false},
        {"a faint item becoming seen", 0.4f / 255, [](auto& c) { c.color.a = 0.6f / 255; }, true},
        {"an item fading out of sight", 0.6f / 255, [](auto& c) { c.color.a = 0.4f / 255; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list = Grid();
        // Set before the first Update, so the change of alpha from the grid's own value is not
        // itself counted.
        list.commands[5].color.a = c.alphaBefore;
        DirtyRegions dirty;
        dirty.Update(list, kWidth, kHeight);
        c.change(list.commands[5]);
        dirty.Update(list, kWidth, kHeight);
        EXPECT_EQ(!dirty.unchanged(), c.redraws);
    }
}

// A change that stays wholly under a large opaque box drawn after it changes no pixel (confetti falling
// behind a card); one that reaches past the box's solid inside, or lies under a box that lets it show or
// that is drawn before it, or under a box that changes too, is redrawn.
TEST(DirtyRegionsTest, AChangeHiddenUnderALaterOpaqueBoxRedrawsNothing) {
    using Edit = std::function<void(std::vector<DrawCommand>&)>;
    struct Case {
        const char* name;
        Edit card;    // sets up the card over the grid, before the first frame
        Edit change;  // item 5 is the box at 100,100, under the card
        bool redraws;
    };
    // Leaves the card as the loop below adds it, which is already opaque and drawn last.
    const Edit opaque = [](auto&) {};
    // Takes the box from 100..130 to 140..170 across, still well inside the card, which spans 60
    // to 260 both ways.
    const Edit moved = [](auto& c) { c[5].toPixels.tx += 40; };
    const Case cases[] = {
        {"moved under it", opaque, moved, false},
        {"recoloured under it", opaque, [](auto& c) { c[5].color = Color::Black(); }, false},
        {"put in under it", opaque, [](auto& c) { c.insert(c.begin() + 5, Box(150, 150, 20, 20)); }, false},
        {"taken out from under it", opaque, [](auto& c) { c.erase(c.begin() + 5); }, false},
        {"moved past its solid inside", opaque, [](auto& c) { c[5].toPixels.tx = 235; }, true},
        {"under a see-through card", [](auto& c) { c.back().color.a = 0.9f; }, moved, true},
        {"under a card drawn before it",
         [](auto& c) {
             // Putting the card first shifts every grid item up by one, so the box at 100,100 is
             // item 6 in this case's change.
             c.insert(c.begin(), c.back());
             c.pop_back();
         },
         [](auto& c) { c[6].toPixels.tx += 40; }, true},
        {"under a rounded corner", [](auto& c) { c.back().shape.radius = 60; }, moved, true},
        {"under a turned card",
         [](auto& c) {
             // Keeps the card's bottom-left corner at 60,260 and turns it by 3 degrees, so its
             // edges no longer run along the pixel rows.
             c.back().toPixels = Affine2::TRS({60, 260}, 3, {1, -1});
         },
         moved, true},
        {"under a card that changes too", opaque,
         [](auto& c) {
             // The card would hide this move on its own, but its new colour has to be drawn.
             c[5].toPixels.tx += 40;
             c.back().color = Color::White();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list = Grid();
        // Covers the boxes of columns 1 and 2 in rows 1 and 2. The case that sets tx to 235 moves
        // item 5 to 235..265, past the card's right edge at 260.
        list.commands.push_back(Box(60, 60, 200, 200, Color::Rgba8(240, 240, 250)));
        c.card(list.commands);
        DirtyRegions dirty;
        dirty.Update(list, kWidth, kHeight);
        c.change(list.commands);
        dirty.Update(list, kWidth, kHeight);
        EXPECT_EQ(!dirty.unchanged(), c.redraws);
    }
}

TEST(DirtyRegionsTest, OverlappingItemsThatTradePlacesInTheOrderRedrawTheirOverlap) {
    DrawList list;
    // The boxes span 100..160 and 130..190 both ways, so they share the 30 x 30 pixels from 130 to
    // 160.
    list.commands = {Box(100, 100, 60, 60), Box(130, 130, 60, 60, Color::Black())};
    DirtyRegions dirty;
    dirty.Update(list, kWidth, kHeight);
    // Neither item changes in itself, only which one is drawn on top, so comparing the items
    // without their order would miss it.
    std::swap(list.commands[0], list.commands[1]);
    dirty.Update(list, kWidth, kHeight);
    EXPECT_TRUE(Covered(dirty, {130, 130, 30, 30}));
}

TEST(DirtyRegionsTest, AClippedItemDirtiesOnlyItsVisiblePart) {
    DrawList list;
    list.commands.push_back(Box(0, 0, 300, 300));
    list.commands.back().clipped = true;
    list.commands.back().clip = {50, 50, 40, 40};
    DirtyRegions dirty;
    dirty.Update(list, kWidth, kHeight);
    list.commands.back().color = Color::Black();
    dirty.Update(list, kWidth, kHeight);
    EXPECT_TRUE(Covered(dirty, {50, 50, 40, 40}));
    // The box covers 90,000 pixels but shows 1,600 through its clip. With the check above, the
    // dirty area has to be exactly that part.
    EXPECT_LE(dirty.area(), 40 * 40);
}

TEST(DirtyRegionsTest, ScatteredChangesMergeIntoAFewRectanglesApart) {
    DirtyRegions dirty = AfterGrid();
    DrawList list = Grid();
    for (DrawCommand& cmd : list.commands) cmd.color = Color::Black();
    dirty.Update(list, kWidth, kHeight);
    ASSERT_FALSE(dirty.full());
    EXPECT_LE(dirty.rects().size(), DirtyRegions::kMaxRects);
    // The list is the grid again, since colours do not move a box; ty is the bottom edge, hence
    // the 30 taken off for the top.
    for (const DrawCommand& cmd : Grid().commands)
        EXPECT_TRUE(Covered(dirty, PixelsOf(cmd.toPixels.tx, cmd.toPixels.ty - 30, 30, 30)));
    // Compares each pair once. Overlapping rectangles would have their common pixels redrawn
    // twice.
    for (size_t a = 0; a < dirty.rects().size(); ++a)
        for (size_t b = a + 1; b < dirty.rects().size(); ++b)
            EXPECT_FALSE(SDL_HasIntersection(&dirty.rects()[a], &dirty.rects()[b])) << "no pixel twice";
    // The boxes themselves take 20 x 900 = 18,000 pixels; merging them into few rectangles adds
    // the gaps between, but must stay under half the surface.
    EXPECT_LT(dirty.area(), kWidth * kHeight / 2);
}

TEST(DirtyRegionsTest, TheBoundsHoldTurnedAndSoftShapesAndStayOnTheSurface) {
    DrawCommand turned = Box(200, 300, 100, 20);
    // Turned by 45 degrees, the 100-pixel side reaches about 71 pixels along each axis, so bounds
    // taken from the unturned box would miss its corners.
    turned.toPixels = Affine2::TRS({200, 300}, 45, {1, -1});
    DrawCommand soft = Box(50, 50, 40, 40);
    soft.shape.softness = 10;
    DrawList list;
    // The last box spans -50 to 450 across and 550 to 650 down, so it passes the left, right and
    // bottom edges and its bounds have to be cut there.
    list.commands = {turned, soft, Box(-50, 550, 500, 100)};
    DirtyRegions dirty;
    dirty.Update(list, kWidth, kHeight);
    const SDL_Rect screen{0, 0, kWidth, kHeight};
    for (size_t i = 0; i < list.commands.size(); ++i) {
        const SDL_Rect& b = dirty.bounds()[i];
        SDL_Rect inside;
        ASSERT_TRUE(SDL_IntersectRect(&b, &screen, &inside));
        // Bounds equal to their own intersection with the screen have no part outside it.
        EXPECT_TRUE(SDL_RectEquals(&inside, &b)) << i << " stays on the surface";
        const Rect& l = list.commands[i].local;
        for (const Vector2 corner :
             {l.min(), l.max(), Vector2{l.xMin(), l.yMax()}, Vector2{l.xMax(), l.yMin()}}) {
            const Vector2 p = list.commands[i].toPixels.Apply(corner);
            // Corners off the surface cannot lie in bounds that are cut to it. All four of the
            // last box are skipped here, so it is tested only by the check above.
            if (p.x < 0 || p.y < 0 || p.x >= kWidth || p.y >= kHeight) continue;
            const SDL_Point pixel{int(p.x), int(p.y)};
            EXPECT_TRUE(SDL_PointInRect(&pixel, &b)) << i << " holds its corners";
        }
    }
    // The box starts at x = 50 and has a softness of 10, so its bounds must begin at 40 or further
    // left.
    EXPECT_LE(dirty.bounds()[1].x, 50 - 10) << "a soft edge's blur";
}

}  // namespace
}  // namespace gridlark::platform
