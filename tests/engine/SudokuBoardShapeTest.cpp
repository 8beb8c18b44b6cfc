// The geometry that every group question of the board comes from, on both board sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "engine/SudokuBoardShape.h"

namespace gridlark {
namespace {

using Position = SudokuBoardShape::Position;

// One square with the top left square of its box. Positions are {x, y}, column first: on the
// classic board {4, 7} lies in the box starting at {4 - 4 % 3, 7 - 7 % 3} = {3, 6}.
struct GroupCase {
    SudokuBoardShape shape;
    Position square;
    Position boxOrigin;
};

class SudokuBoardShapeGroups : public ::testing::TestWithParam<GroupCase> {};

TEST_P(SudokuBoardShapeGroups, RowColumnAndBoxHoldTheSquareAndOnlyTheirMembers) {
    const auto& [shape, square, origin] = GetParam();
    EXPECT_EQ(shape.BoxOrigin(square), origin);
    const auto row = shape.Row(square.y), column = shape.Column(square.x), box = shape.Box(square);
    // The sizes are asserted first because the loop below indexes all three lists up to the width.
    // A box holds as many squares as a row on both boards: 3 * 3 = 9 and 3 * 2 = 6.
    ASSERT_EQ(row.size(), static_cast<size_t>(shape.width));
    ASSERT_EQ(column.size(), static_cast<size_t>(shape.width));
    ASSERT_EQ(box.size(), static_cast<size_t>(shape.width));
    for (int32_t k = 0; k < shape.width; ++k) {
        EXPECT_EQ(row[k], (Position{k, square.y}));
        EXPECT_EQ(column[k], (Position{square.x, k}));
        EXPECT_EQ(shape.BoxIndex(box[k].x, box[k].y), shape.BoxIndex(square.x, square.y));
    }
    EXPECT_EQ(box.front(), origin);
    EXPECT_EQ(box[1], (Position{origin.x + 1, origin.y}));  // the box row by row
    const auto byColumns = shape.BoxByColumns(square);
    EXPECT_EQ(byColumns[1], (Position{origin.x, origin.y + 1}));
    // Both walks must give the same squares; only their order differs, the second square being to
    // the right in one and below in the other.
    EXPECT_TRUE(std::is_permutation(box.begin(), box.end(), byColumns.begin(), byColumns.end()));

    // Groups is expected to join row, column and box in this order without removing repeats. The
    // square itself thus appears three times, and the list has 27 entries on the classic board and
    // 18 on the simple one.
    std::vector<Position> groups = row;
    groups.insert(groups.end(), column.begin(), column.end());
    groups.insert(groups.end(), box.begin(), box.end());
    EXPECT_EQ(shape.Groups(square), groups);
}

// The simple cases have boxes 3 wide and 2 high, so mixing up the two sides would show: {2, 5}
// starts at {0, 4}, not {0, 3}.
INSTANTIATE_TEST_SUITE_P(BothSizes, SudokuBoardShapeGroups,
                         ::testing::Values(GroupCase{SudokuBoardShape::Classic(), {0, 0}, {0, 0}},
                                           GroupCase{SudokuBoardShape::Classic(), {4, 7}, {3, 6}},
                                           GroupCase{SudokuBoardShape::Classic(), {8, 5}, {6, 3}},
                                           GroupCase{SudokuBoardShape::Simple(), {4, 3}, {3, 2}},
                                           GroupCase{SudokuBoardShape::Simple(), {2, 5}, {0, 4}},
                                           GroupCase{SudokuBoardShape::Simple(), {5, 1}, {3, 0}}));

TEST(SudokuBoardShape, ContainsAndIndexFollowTheLevelStrings) {
    const SudokuBoardShape simple = SudokuBoardShape::Simple();
    EXPECT_TRUE(simple.Contains({5, 5}));
    EXPECT_FALSE(simple.Contains({6, 0}));
    EXPECT_FALSE(simple.Contains({0, -1}));
    // Row by row, y * width + x: 2 * 6 + 1 = 13 here, and 8 * 9 + 8 = 80 for the last classic
    // square.
    EXPECT_EQ(simple.Index({1, 2}), 13);
    EXPECT_EQ(SudokuBoardShape::Classic().Index({8, 8}), 80);
}

// Ring n holds the squares whose column and row distances from the origin add up to n. From a
// corner of the classic board the farthest ring is 8 + 8 = 16.
TEST(SudokuBoardShape, RingsCoverTheBoardOnceByDistanceFromTheOrigin) {
    for (const SudokuBoardShape shape : {SudokuBoardShape::Classic(), SudokuBoardShape::Simple()}) {
        for (const Position origin : {Position{0, 0}, Position{2, 3}, Position{shape.width - 1, 1}}) {
            const auto rings = shape.RingsAround(origin);
            ASSERT_FALSE(rings.empty());
            EXPECT_EQ(rings.front(), std::vector<Position>{origin});
            std::set<std::pair<int, int>> seen;
            for (size_t distance = 0; distance < rings.size(); ++distance) {
                for (Position p : rings[distance]) {
                    EXPECT_EQ(static_cast<size_t>(std::abs(p.x - origin.x) + std::abs(p.y - origin.y)),
                              distance);
                    // No square may come twice; together with the final count this shows that none
                    // is left out either.
                    EXPECT_TRUE(seen.insert({p.x, p.y}).second);
                }
            }
            EXPECT_EQ(seen.size(), static_cast<size_t>(shape.SquareCount()));
        }
    }
    // The walk steps down, right, up, left from each square of the ring before.
    EXPECT_EQ(SudokuBoardShape::Classic().RingsAround({4, 4})[1],
              (std::vector<Position>{{4, 5}, {5, 4}, {4, 3}, {3, 4}}));
    // Column 6 is just outside a board 6 wide, and an origin off the board gives no rings at all.
    EXPECT_TRUE(SudokuBoardShape::Simple().RingsAround({6, 0}).empty());
}

}  // namespace
}  // namespace gridlark
