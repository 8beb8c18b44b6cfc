#include "platform/render/PixelBlend.h"

#include <cstring>

namespace gridlark::platform {
namespace {

using Lanes16 = uint16_t __attribute__((vector_size(32)));

// Each 16-bit lane / 255 rounded down, exact up to 255 * 255 (in place: a 32-byte vector passed by value
// would take another calling convention without AVX).
inline void Div255Lanes(Lanes16& t) { t = (t + 1 + (t >> 8)) >> 8; }

}  // namespace

GRIDLARK_WIDE_LOOPS void FillSpan(uint32_t* pixels, int n, uint32_t pixel) {
    using Eight = uint32_t __attribute__((vector_size(32)));
    const Eight eight = {pixel, pixel, pixel, pixel, pixel, pixel, pixel, pixel};
    int i = 0;
    for (; i + 8 <= n; i += 8) std::memcpy(pixels + i, &eight, sizeof eight);
    for (; i < n; ++i) pixels[i] = pixel;
}

GRIDLARK_WIDE_LOOPS void BlendRun(uint32_t* pixels, int n, uint32_t added, uint32_t keep) {
    // Eight pixels' thirty-two channels in 16-bit lanes, where a product of two bytes fits.
    using Bytes = uint8_t __attribute__((vector_size(32)));
    using Lanes = uint16_t __attribute__((vector_size(64)));
    const uint32_t adds[8] = {added, added, added, added, added, added, added, added};
    Bytes addedBytes;
    std::memcpy(&addedBytes, adds, sizeof addedBytes);
    const Lanes add = __builtin_convertvector(addedBytes, Lanes);
    const uint16_t kept = static_cast<uint16_t>(keep);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        Bytes d;
        std::memcpy(&d, pixels + i, sizeof d);
        Lanes t = __builtin_convertvector(d, Lanes) * kept;
        t = (t + 1 + (t >> 8)) >> 8;  // t / 255 rounded down, exact up to 255 * 255
        const Bytes out = __builtin_convertvector(t + add, Bytes);
        std::memcpy(pixels + i, &out, sizeof out);
    }
    for (; i < n; ++i) pixels[i] = added + Kept(pixels[i], keep);
}

void BlendSpan(uint32_t* pixels, int n, SDL_Color c, uint32_t a) {
    if (a == 0 || n <= 0) return;
    if (a == 255) {
        FillSpan(pixels, n, BlendPixel(0, c, 255));
        return;
    }
    // The colour's share of each channel: what the blend leaves over a zero pixel.
    BlendRun(pixels, n, BlendPixel(0, c, a), 255 - a);
}

GRIDLARK_WIDE_LOOPS void BlendCoverage(uint32_t* pixels, const uint8_t* coverage, int n, SDL_Color c) {
    // Four pixels at a time, as BlendRun does, each channel weighted by its own pixel's alpha: the four
    // coverages are spread over their pixels' lanes and scaled by the colour's alpha there too.
    using Bytes = uint8_t __attribute__((vector_size(16)));
    using Pairs = uint16_t __attribute__((vector_size(16)));
    using Quads = uint32_t __attribute__((vector_size(16)));
    using Lanes = uint16_t __attribute__((vector_size(32)));
    const uint32_t solid = BlendPixel(0, c, 255);
    const uint32_t solids[4] = {solid, solid, solid, solid};
    Bytes tintBytes;
    std::memcpy(&tintBytes, solids, sizeof tintBytes);
    const Lanes tint = __builtin_convertvector(tintBytes, Lanes);
    const uint16_t colourAlpha = c.a;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        uint32_t four;
        std::memcpy(&four, coverage + i, sizeof four);
        if (four == 0) continue;  // most of a mask's rim is fully in or out
        if (four == 0xFFFFFFFFu && colourAlpha == 255) {
            std::memcpy(pixels + i, solids, sizeof solids);
            continue;
        }
        // Each coverage in its pixel's four lanes: its byte doubled twice, as the processor's unpacking
        // interleaves a vector with itself, then widened.
        const Bytes bytes = reinterpret_cast<Bytes>(Quads{four, 0, 0, 0});
        const Pairs doubled = reinterpret_cast<Pairs>(
            __builtin_shufflevector(bytes, bytes, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
        const Bytes spread =
            reinterpret_cast<Bytes>(__builtin_shufflevector(doubled, doubled, 0, 8, 1, 9, 2, 10, 3, 11));
        Lanes a = __builtin_convertvector(spread, Lanes);
        a *= colourAlpha;
        Div255Lanes(a);  // the coverage itself when the colour is opaque
        Bytes d;
        std::memcpy(&d, pixels + i, sizeof d);
        Lanes added = tint * a, kept = __builtin_convertvector(d, Lanes) * (255 - a);
        Div255Lanes(added);
        Div255Lanes(kept);
        const Lanes t = added + kept;
        const Bytes out = __builtin_convertvector(t, Bytes);
        std::memcpy(pixels + i, &out, sizeof out);
    }
    for (; i < n; ++i) {
        const uint32_t a = Div255(coverage[i] * uint32_t(c.a));
        if (a == 255) {
            pixels[i] = solid;
        } else if (a != 0) {
            pixels[i] = BlendPixel(pixels[i], c, a);
        }
    }
}

}  // namespace gridlark::platform
