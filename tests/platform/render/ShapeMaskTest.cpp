#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/render/ShapeMask.h"

namespace gridlark::platform {
namespace {

using Mask = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

int AlphaAt(const SDL_Surface& mask, int x, int y) {
    return int(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(mask.pixels) + y * mask.pitch)[x] >>
               24);
}

// A mask works out a part of its pixels and mirrors the rest: each pixel of odd and even sizes must
// still hold the coverage at its own centre.
TEST(ShapeMaskTest, EveryPixelOfOddAndEvenSizesHoldsTheCoverageAtItsOwnCentre) {
    const SDL_Point sizes[] = {{1, 1}, {2, 3}, {7, 4}, {6, 5}, {9, 9}};
    for (const SDL_Point size : sizes) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        const Mask mask(RasterizeShapeMask(ShapeKind::Circle, size.x, size.y, 0, 0), SDL_FreeSurface);
        ASSERT_NE(mask, nullptr);
        const double hx = size.x / 2.0, hy = size.y / 2.0;
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                const double k = std::hypot((x + 0.5 - hx) / hx, (y + 0.5 - hy) / hy);
                const double coverage = std::clamp(0.5 - (k - 1) * std::min(hx, hy), 0.0, 1.0);
                EXPECT_NEAR(AlphaAt(*mask, x, y), coverage * 255, 1) << "at " << x << "," << y;
            }
        }
    }
    // A triangle's apex is at the top: its rows are not mirrored.
    const Mask flag(RasterizeShapeMask(ShapeKind::Triangle, 6, 7, 0, 0), SDL_FreeSurface);
    ASSERT_NE(flag, nullptr);
    EXPECT_LT(AlphaAt(*flag, 1, 0), AlphaAt(*flag, 1, 6));
    EXPECT_EQ(AlphaAt(*flag, 0, 3), AlphaAt(*flag, 5, 3)) << "left to right it is";
}

}  // namespace
}  // namespace gridlark::platform
