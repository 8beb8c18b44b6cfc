#pragma once
// Whether two surfaces hold the same pixels: size, format and every row's bytes.
#include <SDL.h>

#include <cstring>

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

}  // namespace gridlark::testing
