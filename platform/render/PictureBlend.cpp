#include "platform/render/PictureBlend.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/render/PixelBlend.h"

namespace gridlark::platform {
namespace {

// SDL's plain copy of a pixel with alpha a (neither 0 nor 255): each channel, the source's alpha
// included, weighted by a and by 255 - a, each product shifted down by 8 and the sum saturated.
Uint32 Plain(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24, keep = 255 - a;
    const auto channel = [&](int shift, Uint32 weight) {
        const Uint32 v = (((s >> shift) & 0xFF) * weight >> 8) + (((d >> shift) & 0xFF) * keep >> 8);
        return (v > 255 ? 255 : v) << shift;
    };
    return channel(24, 255) | channel(16, a) | channel(8, a) | channel(0, a);
}

const Uint32* PixelsAt(const SDL_Surface& s, int x, int y) { return PixelRow(s, y) + x; }
Uint32* PixelsAt(SDL_Surface& s, int x, int y) { return PixelRow(s, y) + x; }

// SDL's modulating copy: the source's colour times the tint and its alpha times the tint's alpha, the
// colour times that alpha, over the target times 255 less it, each product divided by 255 and rounded
// down. The sums cannot carry from one channel into the next.
Uint32 Modulated(Uint32 s, SDL_Color mod, Uint32& o_keep) {
    const Uint32 a = Div255((s >> 24) * mod.a);
    const auto channel = [&](int shift, Uint32 tint) {
        const Uint32 c = Div255(((s >> shift) & 0xFF) * tint);
        return (a < 255 ? Div255(c * a) : c) << shift;
    };
    o_keep = 255 - a;
    return (a << 24) | channel(16, mod.r) | channel(8, mod.g) | channel(0, mod.b);
}

// A premultiplied pixel tinted: each channel, alpha included, times the tint's and times its alpha,
// over the target times 255 less the alpha that gives (no more than the alpha: no carry either).
Uint32 PremultipliedTinted(Uint32 s, SDL_Color tint, Uint32& o_keep) {
    const auto tinted = [&](int shift, Uint32 by) {
        return Div255(Div255(((s >> shift) & 0xFF) * by) * tint.a);
    };
    const Uint32 a = tinted(24, 255);
    o_keep = 255 - a;
    return (a << 24) | (tinted(16, tint.r) << 16) | (tinted(8, tint.g) << 8) | tinted(0, tint.b);
}

// The two ways a pixel goes over the target, as an `over` of the blends below.
auto ModulatedBy(SDL_Color mod) {
    return [mod](Uint32 s, Uint32& o_keep) { return Modulated(s, mod, o_keep); };
}
auto TintedBy(SDL_Color tint) {
    return [tint](Uint32 s, Uint32& o_keep) { return PremultipliedTinted(s, tint, o_keep); };
}

// One run of a source pixel over the target: what `over` says the pixel adds and the share of the target
// it keeps.
template <class Over>
void BlendOneRun(Uint32* out, int length, Uint32 s, Over over) {
    Uint32 keep = 0;
    const Uint32 added = over(s, keep);
    if (keep == 0) {
        FillSpan(out, length, added);
    } else if (added >> 24) {
        BlendRun(out, length, added, keep);
    }
}

// `n` target pixels, each over the source pixel `at(x)`, taken as runs of one pixel; clear ones leave the
// target as it is.
template <class At, class Over>
void BlendRunsOf(At at, Uint32* out, int n, Over over) {
    for (int x = 0; x < n;) {
        const Uint32 s = at(x);
        int end = x + 1;
        while (end < n && at(end) == s) ++end;
        if (s >> 24) BlendOneRun(out + x, end - x, s, over);
        x = end;
    }
}

template <class Over>
void BlendRunsRow(const Uint32* in, Uint32* out, int n, Over over) {
    BlendRunsOf([in](int x) { return in[x]; }, out, n, over);
}

// One run of a plain copy.
void BlendPlainRun(Uint32* out, int length, Uint32 s) {
    if ((s >> 24) == 255) {
        FillSpan(out, length, s);
        return;
    }
    for (int x = 0; x < length; ++x) out[x] = Plain(s, out[x]);
}

using Bytes = uint8_t __attribute__((vector_size(16)));
using Quads = uint32_t __attribute__((vector_size(16)));
using Lanes = uint16_t __attribute__((vector_size(32)));

// Four pixels' values (each under 256) each in all four bytes of its pixel.
Bytes SpreadBytes(Quads values) {
    const Quads doubled = values | (values << 8);
    return reinterpret_cast<Bytes>(doubled | (doubled << 16));
}

// A row plainly copied, four pixels at a time as Plain weighs each channel: an opaque pixel replaces the
// target's, a clear one leaves it, and the weighted sums saturate.
GRIDLARK_WIDE_LOOPS void BlendPlainRow(const Uint32* in, Uint32* out, int n) {
    using Signed = int16_t __attribute__((vector_size(32)));
    const Lanes opaqueAlpha = __builtin_convertvector(
        reinterpret_cast<Bytes>(Quads{0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u}), Lanes);
    int x = 0;
    for (; x + 4 <= n; x += 4) {
        Quads s;
        std::memcpy(&s, in + x, sizeof s);
        const Quads alpha = s >> 24;
        if (((alpha[0] | alpha[1] | alpha[2] | alpha[3])) == 0) continue;
        const Lanes a = __builtin_convertvector(SpreadBytes(alpha), Lanes);
        Quads d;
        std::memcpy(&d, out + x, sizeof d);
        // The source's channels weighed by its alpha (its own alpha by 255), the target's by 255 less it.
        const Lanes weighed =
            ((__builtin_convertvector(reinterpret_cast<Bytes>(s), Lanes) * (a | opaqueAlpha)) >> 8) +
            ((__builtin_convertvector(reinterpret_cast<Bytes>(d), Lanes) * (255 - a)) >> 8);
        const Lanes over = reinterpret_cast<Lanes>(reinterpret_cast<Signed>(weighed) > 255);
        const Lanes saturated = (weighed & ~over) | (over & 255);
        const Quads blended = reinterpret_cast<Quads>(__builtin_convertvector(saturated, Bytes));
        const Quads opaque = reinterpret_cast<Quads>(alpha == 255),
                    clear = reinterpret_cast<Quads>(alpha == 0);
        const Quads result = (s & opaque) | (d & clear) | (blended & ~(opaque | clear));
        std::memcpy(out + x, &result, sizeof result);
    }
    for (; x < n; ++x) {
        const Uint32 a = in[x] >> 24;
        if (a == 255) {
            out[x] = in[x];
        } else if (a) {
            out[x] = Plain(in[x], out[x]);
        }
    }
}

// A row of pixels over the target as BlendRunsRow blends them with TintedBy (`modulated` false) or
// ModulatedBy, four at a time: each channel of the four in a 16-bit lane, times the tint's (its alpha
// channel times 255, or the tint's alpha when modulated) / 255, then times the tint's alpha (or the alpha
// that gave) / 255, over the target times 255 less that alpha; a pixel that ends clear leaves the target
// as it is.
GRIDLARK_WIDE_LOOPS void BlendOverRow(const Uint32* in, Uint32* out, int n, SDL_Color tint, bool modulated) {
    // Four copies of a pixel in lanes (set in place: a 32-byte vector returned would take another calling
    // convention without AVX).
    const auto setLanes = [](Lanes& o_lanes, Uint32 pixel) {
        o_lanes = __builtin_convertvector(reinterpret_cast<Bytes>(Quads{pixel, pixel, pixel, pixel}), Lanes);
    };
    const Uint32 colour = (Uint32(tint.r) << 16) | (Uint32(tint.g) << 8) | tint.b;
    Lanes first, opaqueAlpha, tintAlpha;
    setLanes(first, (Uint32(modulated ? tint.a : 255) << 24) | colour);
    setLanes(opaqueAlpha, 0xFF000000u);
    setLanes(tintAlpha, Uint32(tint.a) * 0x01010101u);
    int x = 0;
    for (; x + 4 <= n; x += 4) {
        Quads s;
        std::memcpy(&s, in + x, sizeof s);
        if (((s[0] | s[1] | s[2] | s[3]) >> 24) == 0) continue;  // a clear stretch between a text's letters
        Lanes t = __builtin_convertvector(reinterpret_cast<Bytes>(s), Lanes) * first;
        t = (t + 1 + (t >> 8)) >> 8;  // each product / 255 rounded down, exact up to 255 * 255
        if (modulated) {
            // Its colour by its alpha so far, the alpha itself kept (times 255 / 255).
            const Quads alpha = reinterpret_cast<Quads>(__builtin_convertvector(t, Bytes)) >> 24;
            t *= __builtin_convertvector(SpreadBytes(alpha), Lanes) | opaqueAlpha;
        } else {
            t *= tintAlpha;
        }
        t = (t + 1 + (t >> 8)) >> 8;
        const Quads added = reinterpret_cast<Quads>(__builtin_convertvector(t, Bytes));
        const Quads alpha = added >> 24;
        Quads d;
        std::memcpy(&d, out + x, sizeof d);
        Lanes kept = __builtin_convertvector(reinterpret_cast<Bytes>(d), Lanes) *
                     (255 - __builtin_convertvector(SpreadBytes(alpha), Lanes));
        kept = (kept + 1 + (kept >> 8)) >> 8;
        const Quads blended = reinterpret_cast<Quads>(__builtin_convertvector(kept, Bytes)) + added;
        const Quads clear = reinterpret_cast<Quads>(alpha == 0);
        const Quads result = (d & clear) | (blended & ~clear);
        std::memcpy(out + x, &result, sizeof result);
    }
    if (modulated) {
        BlendRunsRow(in + x, out + x, n - x, ModulatedBy(tint));
    } else {
        BlendRunsRow(in + x, out + x, n - x, TintedBy(tint));
    }
}

}  // namespace

PictureRuns::PictureRuns(const SDL_Surface& picture) {
    for (int y = 0; y < picture.h; ++y) {
        _rowStarts.push_back(_runs.size());
        const Uint32* row = PixelsAt(picture, 0, y);
        for (int x = 0; x < picture.w;) {
            int end = x + 1;
            while (end < picture.w && row[end] == row[x]) ++end;
            if (row[x] >> 24) _runs.push_back({x, end - x, row[x]});
            x = end;
        }
    }
    _rowStarts.push_back(_runs.size());
}

void PictureRuns::Blend(SDL_Point from, SDL_Surface& target, const SDL_Rect& to, SDL_Color mod) const {
    if (mod.a == 0 || to.w <= 0 || to.h <= 0) return;
    const bool plain = Untinted(mod);
    const auto modulated = ModulatedBy(mod);
    for (int y = 0; y < to.h; ++y) {
        Uint32* out = PixelsAt(target, to.x, to.y + y);
        const size_t row = size_t(from.y + y);
        for (size_t k = _rowStarts[row]; k < _rowStarts[row + 1]; ++k) {
            const Run& run = _runs[k];
            const int begin = std::max(run.x, from.x), end = std::min(run.x + run.length, from.x + to.w);
            if (begin >= end) continue;
            if (plain) {
                BlendPlainRun(out + (begin - from.x), end - begin, run.pixel);
            } else {
                BlendOneRun(out + (begin - from.x), end - begin, run.pixel, modulated);
            }
        }
    }
}

void BlendPremultipliedStretchedRow(const Uint32* in, const int* columns, Uint32* out, int n,
                                    SDL_Color tint) {
    if (tint.a == 0) return;
    BlendRunsOf([in, columns](int x) { return in[columns[x]]; }, out, n, TintedBy(tint));
}

void BlendPictureRow(const Uint32* in, Uint32* out, int n, SDL_Color mod) {
    if (mod.a == 0 || n <= 0) return;
    if (Untinted(mod)) {
        BlendPlainRow(in, out, n);
    } else {
        BlendOverRow(in, out, n, mod, true);
    }
}

void BlendPicture(const SDL_Surface& source, SDL_Point from, SDL_Surface& target, const SDL_Rect& to,
                  SDL_Color mod) {
    for (int y = 0; y < to.h; ++y)
        BlendPictureRow(PixelsAt(source, from.x, from.y + y), PixelsAt(target, to.x, to.y + y), to.w, mod);
}

void BlendWhiteCoverage(Uint32* pixels, const Uint8* coverage, int n) {
    for (int x = 0; x < n; ++x) {
        const Uint32 a = coverage[x];
        if (a == 255) {
            pixels[x] = 0xFFFFFFFFu;
        } else if (a) {
            pixels[x] = Plain((a << 24) | 0x00FFFFFFu, pixels[x]);
        }
    }
}

void BlendWhiteSpan(Uint32* pixels, int n, Uint8 coverage) {
    if (coverage) BlendPlainRun(pixels, n, (Uint32(coverage) << 24) | 0x00FFFFFFu);
}

void BlendPremultiplied(const SDL_Surface& source, SDL_Point from, SDL_Surface& target, const SDL_Rect& to,
                        SDL_Color tint) {
    if (tint.a == 0 || to.w <= 0) return;
    for (int y = 0; y < to.h; ++y)
        BlendOverRow(PixelsAt(source, from.x, from.y + y), PixelsAt(target, to.x, to.y + y), to.w, tint,
                     false);
}

}  // namespace gridlark::platform
