#include "platform/render/PixelBlend.h"

#include <cstring>

namespace gridlark::platform {

void FillSpan(uint32_t* pixels, int n, uint32_t pixel) {
    using Eight = uint32_t __attribute__((vector_size(32)));
    const Eight eight = {pixel, pixel, pixel, pixel, pixel, pixel, pixel, pixel};
    int i = 0;
    for (; i + 8 <= n; i += 8) std::memcpy(pixels + i, &eight, sizeof eight);
    for (; i < n; ++i) pixels[i] = pixel;
}

void BlendRun(uint32_t* pixels, int n, uint32_t added, uint32_t keep) {
    // Four pixels' sixteen channels in 16-bit lanes, where a product of two bytes fits.
    using Bytes = uint8_t __attribute__((vector_size(16)));
    using Lanes = uint16_t __attribute__((vector_size(32)));
    const uint32_t adds[4] = {added, added, added, added};
    Bytes addedBytes;
    std::memcpy(&addedBytes, adds, sizeof addedBytes);
    const Lanes add = __builtin_convertvector(addedBytes, Lanes);
    const uint16_t kept = static_cast<uint16_t>(keep);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        Bytes d;
        std::memcpy(&d, pixels + i, sizeof d);
        Lanes t = __builtin_convertvector(d, Lanes) * kept;
        t = (t + 1 + (t >> 8)) >> 8;  // t / 255 rounded down, in 16 bits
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

void BlendCoverage(uint32_t* pixels, const uint8_t* coverage, int n, SDL_Color c) {
    // Four pixels at a time, as BlendRun does, each channel weighted by its own pixel's alpha.
    using Bytes = uint8_t __attribute__((vector_size(16)));
    using Lanes = uint16_t __attribute__((vector_size(32)));
    const uint32_t solid = BlendPixel(0, c, 255);
    const uint32_t solids[4] = {solid, solid, solid, solid};
    Bytes tintBytes;
    std::memcpy(&tintBytes, solids, sizeof tintBytes);
    const Lanes tint = __builtin_convertvector(tintBytes, Lanes);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        uint32_t four;
        std::memcpy(&four, coverage + i, sizeof four);
        if (four == 0) continue;  // most of a mask's rim is fully in or out
        uint32_t alphas[4];
        for (int k = 0; k < 4; ++k) alphas[k] = Div255(coverage[i + k] * uint32_t(c.a)) * 0x01010101u;
        Bytes alphaBytes, d;
        std::memcpy(&alphaBytes, alphas, sizeof alphaBytes);
        std::memcpy(&d, pixels + i, sizeof d);
        const Lanes a = __builtin_convertvector(alphaBytes, Lanes);
        const Lanes added = tint * a, kept = __builtin_convertvector(d, Lanes) * (255 - a);
        // Each product / 255 rounded down, in 16 bits.
        const Lanes t = ((added + 1 + (added >> 8)) >> 8) + ((kept + 1 + (kept >> 8)) >> 8);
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
