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
    // Every coverage, in runs of four in and out and mixed, under an opaque, a see-through and a faint
    // colour, ending mid-group.
    std::vector<uint8_t> coverage = {0, 0, 0, 0, 255, 255, 255, 255, 0, 255, 1, 254};
    for (int k = 0; k < 256; ++k) coverage.push_back(uint8_t(k * 151));
    coverage.push_back(77);
    std::vector<uint32_t> below(coverage.size());
    for (size_t i = 0; i < below.size(); ++i) below[i] = 0x01030507u * uint32_t(i * 37 + 11);
    for (const SDL_Color tint : {SDL_Color{90, 240, 12, 255}, c, SDL_Color{250, 250, 250, 1}}) {
        std::vector<uint32_t> masked = below;
        BlendCoverage(masked.data(), coverage.data(), int(coverage.size()), tint);
        for (size_t i = 0; i < coverage.size(); ++i) {
            const uint32_t a = coverage[i] * uint32_t(tint.a) / 255;
            ASSERT_EQ(masked[i], a ? BlendPixel(below[i], tint, a) : below[i])
                << "pixel " << i << " under alpha " << int(tint.a);
        }
    }
}

}  // namespace
}  // namespace gridlark::platform
