#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/render/ConvexPolygon.h"

namespace gridlark::platform {
namespace {

// A w x h box centred at `at`, turned by `degrees`.
std::vector<Vector2> TurnedBox(Vector2 at, float w, float h, float degrees) {
    const double a = degrees * M_PI / 180, c = std::cos(a), s = std::sin(a);
    std::vector<Vector2> corners;
    for (const auto [x, y] : {std::pair{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}})
        corners.push_back({float(at.x + x * c - y * s), float(at.y + x * s + y * c)});
    return corners;
}

// The coverage at a pixel's centre, worked out on its own: the least distance inside the edges, plus a half.
double CoverageAt(const std::vector<Vector2>& p, double x, double y) {
    double area = 0;
    for (size_t k = 0; k < p.size(); ++k)
        area += double(p[k].x) * p[(k + 1) % p.size()].y - double(p[(k + 1) % p.size()].x) * p[k].y;
    double least = 1e9;
    for (size_t k = 0; k < p.size(); ++k) {
        const Vector2 a = p[k], b = p[(k + 1) % p.size()];
        const double ex = b.x - a.x, ey = b.y - a.y, length = std::hypot(ex, ey);
        const double cross = ex * (y - a.y) - ey * (x - a.x);
        least = std::min(least, (area > 0 ? cross : -cross) / length);
    }
    return std::clamp(least + 0.5, 0.0, 1.0);
}

// Only the columns near a row's edges are worked out: every pixel must still hold the coverage at its
// centre, whatever the angle (edges along the rows and columns, nearly so, or slanted), and the pixels
// around the shape must be cleared of what the picture held before.
TEST(ConvexPolygonTest, EveryPixelHoldsTheCoverageAtItsCentre) {
    struct Case {
        const char* name;
        std::vector<Vector2> corners;
    };
    const Case cases[] = {
        {"a confetti piece upright", TurnedBox({30.3f, 20.6f}, 19, 10, 0)},
        {"nearly upright", TurnedBox({30.3f, 20.6f}, 19, 10, 0.02f)},
        {"slanted", TurnedBox({30.3f, 20.6f}, 19, 10, 37)},
        {"on its side", TurnedBox({30.5f, 20.5f}, 19, 10, 90)},
        {"nearly half round", TurnedBox({30.3f, 20.6f}, 19, 10, 179.99f)},
        {"a sliver", TurnedBox({40.2f, 40.7f}, 60, 0.8f, 45)},
        {"a long bar", TurnedBox({200.4f, 30.1f}, 380, 8, -6)},
        {"a flag", {{10.2f, 5.5f}, {66.2f, 5.5f}, {38.2f, 85.5f}}},
    };
    const SDL_Color colour{250, 60, 60, 255};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SDL_Rect area = ConvexPolygonArea(c.corners);
        ASSERT_GT(area.w, 0);
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> picture(
            SDL_CreateRGBSurfaceWithFormat(0, area.w + 5, area.h + 5, 32, SDL_PIXELFORMAT_ARGB8888),
            SDL_FreeSurface);
        SDL_FillRect(picture.get(), nullptr, 0x80123456);  // what an earlier shape left
        PaintConvexPolygon(c.corners, colour, *picture);
        double covered = 0;
        int worst = 0;
        for (int y = 0; y < area.h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) +
                                                              y * picture->pitch);
            for (int x = 0; x < area.w; ++x) {
                const double expected = 255 * CoverageAt(c.corners, area.x + x + 0.5, area.y + y + 0.5);
                const int alpha = int(row[x] >> 24);
                worst = std::max(worst, int(std::lround(std::fabs(alpha - expected))));
                if (alpha) EXPECT_EQ(row[x] & 0xFFFFFF, 0xFA3C3Cu) << "at " << x << "," << y;
                covered += alpha / 255.0;
            }
        }
        EXPECT_LE(worst, 1) << "largest difference from the coverage at a centre";
        EXPECT_GT(covered, 0);
    }
    // All corners on one line: nothing to paint, and the area is cleared.
    const std::vector<Vector2> flat{{1, 1}, {20, 20}, {10, 10}};
    const SDL_Rect area = ConvexPolygonArea(flat);
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> picture(
        SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    SDL_FillRect(picture.get(), nullptr, 0xFFFFFFFF);
    PaintConvexPolygon(flat, {1, 2, 3, 255}, *picture);
    for (int y = 0; y < area.h; ++y)
        for (int x = 0; x < area.w; ++x)
            EXPECT_EQ(static_cast<const Uint32*>(picture->pixels)[y * picture->pitch / 4 + x], 0u);
}

}  // namespace
}  // namespace gridlark::platform
