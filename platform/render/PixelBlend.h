#pragma once
// A colour blended over 32-bit ARGB pixels to the bit as SDL's software renderer blends its fills and
// tinted masks: each channel is the colour times the alpha plus the pixel times 255 - alpha, each product
// divided by 255 and rounded down, and the pixel's alpha gains the colour's likewise. A window's XRGB
// pixels take the same bytes, the top one unused.
#include <SDL.h>

#include <cstdint>

namespace gridlark::platform {

// Row y of a 32-bit surface's pixels.
inline uint32_t* PixelRow(SDL_Surface& s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s.pixels) + y * s.pitch);
}
inline const uint32_t* PixelRow(const SDL_Surface& s, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s.pixels) + y * s.pitch);
}

// A tint that leaves a picture as it is (opaque white): SDL copies such a picture plainly, with its own
// rounding.
constexpr bool Untinted(SDL_Color c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

// x / 255 rounded down, exact for x up to 255 * 255.
constexpr uint32_t Div255(uint32_t x) { return ((x + 1) * 257) >> 16; }

// The pixel `d` under colour `c` at alpha `a` (the colour's own alpha is not used).
constexpr uint32_t BlendPixel(uint32_t d, SDL_Color c, uint32_t a) {
    const uint32_t keep = 255 - a;
    const auto channel = [&](uint32_t tint, int shift) {
        return (Div255(tint * a) + Div255(keep * ((d >> shift) & 0xFF))) << shift;
    };
    return channel(255, 24) | channel(c.r, 16) | channel(c.g, 8) | channel(c.b, 0);
}

// What a blend leaves of the pixel `d` under it: each channel times `keep`, divided by 255 and rounded down.
constexpr uint32_t Kept(uint32_t d, uint32_t keep) {
    const auto channel = [&](int shift) { return Div255(((d >> shift) & 0xFF) * keep) << shift; };
    return channel(24) | channel(16) | channel(8) | channel(0);
}

// The loops below are built twice on x86-64 Linux with GCC: for AVX2, whose instructions take twice as many
// lanes, and for any processor; the one to run is picked as the program loads. Both give the same pixels.
// Sanitized builds keep one, as the loader picks before the sanitizer starts.
#if defined(__x86_64__) && defined(__linux__) && defined(__GNUC__) && !defined(__clang__) && \
    !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define GRIDLARK_WIDE_LOOPS __attribute__((target_clones("avx2", "default")))
#else
#define GRIDLARK_WIDE_LOOPS
#endif

// Sets `n` pixels to `pixel`, eight at a time (the compiler leaves a plain fill one by one).
void FillSpan(uint32_t* pixels, int n, uint32_t pixel);

// `n` pixels, each channel times `keep` (divided by 255, rounded down) plus that channel of `added`: a
// colour over them whose share of each channel is `added` and which leaves `keep` of them, four pixels at a
// time. The sums cannot carry.
void BlendRun(uint32_t* pixels, int n, uint32_t added, uint32_t keep);
// `n` pixels under colour `c` at one alpha `a`: the inner part of a see-through fill or box.
void BlendSpan(uint32_t* pixels, int n, SDL_Color c, uint32_t a);

// `n` pixels under colour `c`, each at its mask's coverage times the colour's alpha, as SDL modulates a
// mask's alpha.
void BlendCoverage(uint32_t* pixels, const uint8_t* coverage, int n, SDL_Color c);

}  // namespace gridlark::platform
