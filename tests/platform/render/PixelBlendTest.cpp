#include <gtest/gtest.h>

#include <vector>

#include "platform/render/PixelBlend.h"

namespace gridlark::platform {
namespace {

// SDL's blend of one channel, written as plainly as it is defined.
uint32_t Reference(uint32_t tint, uint32_t a, uint32_t under) {
    return tint * a / 255 + (255 - a) * under / 255;
}

TEST(PixelBlendTest, APixelBlendsEachChannelAsSdlDoes) {
    const SDL_Color c{200, 17, 255, 0};
    for (uint32_t a = 0; a < 256; ++a) {
        for (uint32_t under = 0; under < 256; ++under) {
            const uint32_t d = (under << 24) | ((255 - under) << 16) | (under / 3 << 8) | (under * 7 % 256);
            const uint32_t out = BlendPixel(d, c, a);
            ASSERT_EQ(out >> 24, Reference(255, a, d >> 24)) << "alpha " << a << " over " << under;
            ASSERT_EQ((out >> 16) & 0xFF, Reference(c.r, a, (d >> 16) & 0xFF)) << "alpha " << a;
            ASSERT_EQ((out >> 8) & 0xFF, Reference(c.g, a, (d >> 8) & 0xFF)) << "alpha " << a;
            ASSERT_EQ(out & 0xFF, Reference(c.b, a, d & 0xFF)) << "alpha " << a;
        }
    }
}

// Spans of every length around the four pixels taken at once, at every alpha, and coverage masks whose
// pixels are in, out and in between: each pixel as one blended alone.
TEST(PixelBlendTest, SpansAndMasksBlendEveryPixelAsOneAlone) {
    const SDL_Color c{90, 240, 12, 180};
    std::vector<uint32_t> under(11);
    for (size_t i = 0; i < under.size(); ++i) under[i] = 0x01030507u * uint32_t(i * 37 + 11);
    for (int n = 0; n <= int(under.size()); ++n) {
        for (uint32_t a = 0; a < 256; ++a) {
            std::vector<uint32_t> span = under;
            BlendSpan(span.data(), n, c, a);
            for (int i = 0; i < int(span.size()); ++i)
                ASSERT_EQ(span[i], i < n && a > 0 ? BlendPixel(under[i], c, a) : under[i])
                    << "pixel " << i << " of " << n << " at alpha " << a;
        }
    }
    const uint8_t coverage[11] = {0, 255, 1, 254, 128, 0, 255, 255, 77, 3, 200};
    std::vector<uint32_t> masked = under;
    BlendCoverage(masked.data(), coverage, 11, c);
    for (int i = 0; i < 11; ++i) {
        const uint32_t a = coverage[i] * uint32_t(c.a) / 255;
        EXPECT_EQ(masked[i], a ? BlendPixel(under[i], c, a) : under[i]) << "pixel " << i;
    }
}

}  // namespace
}  // namespace gridlark::platform
