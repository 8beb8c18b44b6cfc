#pragma once
// Whether two surfaces hold the same pixels: size, format and every row's bytes; and a copy of a
// surface's pixels to compare a later frame with.
#include <SDL.h>

#include <cstring>
#include <memory>

namespace gridlark::testing {

inline bool SamePixels(const SDL_Surface& p_a, const SDL_Surface& p_b) {
    if (p_a.w != p_b.w || p_a.h != p_b.h || p_a.format->format != p_b.format->format) return false;
    for (int y = 0; y < p_a.h; ++y) {
        if (std::memcmp(static_cast<const char*>(p_a.pixels) + y * p_a.pitch,
                        static_cast<const char*>(p_b.pixels) + y * p_b.pitch,
                        static_cast<size_t>(p_a.w) * p_a.format->BytesPerPixel) != 0)
            return false;
    }
    return true;
}

// Whether two 32-bit surfaces of one size show the same colours: their alpha, which a window does not
// show, left aside.
inline bool SameColours(const SDL_Surface& p_a, const SDL_Surface& p_b) {
    if (p_a.w != p_b.w || p_a.h != p_b.h || p_a.format->BytesPerPixel != 4 || p_b.format->BytesPerPixel != 4)
        return false;
    for (int y = 0; y < p_a.h; ++y) {
        const auto* a = reinterpret_cast<const Uint32*>(static_cast<const char*>(p_a.pixels) + y * p_a.pitch);
        const auto* b = reinterpret_cast<const Uint32*>(static_cast<const char*>(p_b.pixels) + y * p_b.pitch);
        for (int x = 0; x < p_a.w; ++x)
            if ((a[x] ^ b[x]) & ~p_a.format->Amask) return false;
    }
    return true;
}

using SurfaceCopy = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
inline SurfaceCopy CopyOf(SDL_Surface& p_surface) {
    return {SDL_DuplicateSurface(&p_surface), SDL_FreeSurface};
}

}  // namespace gridlark::testing
