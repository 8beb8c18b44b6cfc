#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/render/DrawList.h"
#include "platform/render/SdlDrawer.h"
#include "platform/render/ShapeMask.h"

namespace gridlark::platform {
namespace {

constexpr int kSize = 320;

// A software renderer on a surface of its own, black, drawing one white command at a time.
class SdlDrawerTest : public ::testing::Test {
  protected:
    SdlDrawerTest()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888),
                  SDL_FreeSurface),
          renderer(SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer),
          drawer(renderer.get()) {}

    // A shape of `size` pixels at `origin` (top-left, pixels), drawn white at full opacity.
    void Draw(ShapeSpec shape, SDL_FPoint origin, SDL_Point size, Rect hidden = {}) {
        DrawList list;
        list.clearColor = Color::Rgba8(0, 0, 0);
        DrawCommand cmd;
        cmd.shape = shape;
        cmd.local = {0, 0, float(size.x), float(size.y)};
        cmd.toPixels = {1, 0, 0, -1, origin.x, origin.y + float(size.y)};  // local y up
        cmd.hidden = hidden;
        list.commands.push_back(cmd);
        drawer.Draw(list);
    }
    int GreyAt(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], surface->format, &r, &g, &b);
        return g;
    }

    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface;
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer;
    SdlDrawer drawer;
};

struct BoxCase {
    const char* name;
    ShapeSpec shape;
    SDL_Point size;
};

// Boxes are drawn in nine slices of a mask of their corners: every pixel must be what the mask of
// the whole box gives.
TEST_F(SdlDrawerTest, SlicedBoxesMatchTheirWholeMask) {
    const BoxCase cases[] = {
        {"rounded card", {ShapeKind::RoundedBox, 36, 0, 0}, {260, 180}},
        {"small radius", {ShapeKind::RoundedBox, 4, 0, 0}, {120, 40}},
        {"soft shadow of a card", {ShapeKind::RoundedBox, 24, 0, 32}, {240, 200}},
        {"soft plain rectangle", {ShapeKind::Rect, 0, 0, 12}, {90, 150}},
        {"pill, too round to slice", {ShapeKind::RoundedBox, 30, 0, 0}, {200, 60}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SDL_Point origin{17, 23};
        Draw(c.shape, {float(origin.x), float(origin.y)}, c.size);
        SDL_Surface* mask = RasterizeShapeMask(c.shape.kind, c.size.x, c.size.y, c.shape.radius,
                                               c.shape.thickness, c.shape.softness);
        ASSERT_NE(mask, nullptr);
        int worst = 0;
        for (int y = 0; y < c.size.y; ++y) {
            for (int x = 0; x < c.size.x; ++x) {
                const Uint32 px = static_cast<const Uint32*>(mask->pixels)[y * mask->pitch / 4 + x];
                worst = std::max(worst, std::abs(GreyAt(origin.x + x, origin.y + y) - int(px >> 24)));
            }
        }
        SDL_FreeSurface(mask);
        EXPECT_LE(worst, 1) << "largest difference from the whole mask";
        EXPECT_EQ(GreyAt(origin.x - 1, origin.y + c.size.y / 2), 0) << "nothing left of the box";
        EXPECT_EQ(GreyAt(origin.x + c.size.x, origin.y + c.size.y / 2), 0) << "nothing right of the box";
    }
}

TEST_F(SdlDrawerTest, TheCoveredMiddleOfABoxIsLeftOut) {
    // The card drawn next covers local x 60..200, y 50..150 (y up) of a 260 x 200 shadow.
    Draw({ShapeKind::RoundedBox, 24, 0, 16}, {10, 10}, {260, 200}, Rect{60, 50, 140, 100});
    EXPECT_EQ(GreyAt(10 + 130, 10 + 100), 0) << "under the card";
    EXPECT_EQ(GreyAt(10 + 40, 10 + 100), 255) << "beside the card";
    EXPECT_EQ(GreyAt(10 + 130, 10 + 30), 255) << "above the card";
}

TEST_F(SdlDrawerTest, MaskCachesStaySmallAndBounded) {
    for (int card = 0; card < 50; ++card)
        Draw({ShapeKind::RoundedBox, 24, 0, 0}, {0, 0}, {100 + card * 4, 80 + card * 4});
    EXPECT_EQ(drawer.cachedMasks(), 1u) << "boxes of one radius share one mask of their corners";
    EXPECT_LT(drawer.maskPixels(), 60u * 60u);
    for (int size = 20; size < 300; ++size) Draw({ShapeKind::Circle, 0, 0, 0}, {0, 0}, {size, size});
    EXPECT_LE(drawer.maskPixels(), SdlDrawer::kMaxMaskPixels) << "circles of many sizes";
}

}  // namespace
}  // namespace gridlark::platform
