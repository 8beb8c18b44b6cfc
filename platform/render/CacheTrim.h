#pragma once
// The renderers' texture caches are bounded in pixels: the least recently used entries go first.
#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace gridlark::platform {

// Drops the least recently used entries not drawn in this frame until the cache holds at most `limit`
// pixels. An entry has a `texture` (may be null), its `lastUsed` frame and its `pixels`.
template <class Cache>
void TrimCache(Cache& cache, size_t& pixels, size_t limit, uint64_t frame) {
    while (pixels > limit) {
        auto oldest = cache.end();
        for (auto it = cache.begin(); it != cache.end(); ++it) {
            if (it->second.lastUsed < frame &&
                (oldest == cache.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        }
        if (oldest == cache.end()) return;
        pixels -= oldest->second.pixels;
        if (oldest->second.texture) SDL_DestroyTexture(oldest->second.texture);
        cache.erase(oldest);
    }
}

}  // namespace gridlark::platform
