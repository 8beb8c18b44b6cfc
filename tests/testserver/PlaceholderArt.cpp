/*
 * Draws a picture in memory for two kinds of path and returns it as encoded bytes. The path's
 * folder and ending choose the size, shape and format, and a hash of the file name chooses the
 * colour. The painted SDL surface goes to Encode, which lets SDL_image save it into a stream whose
 * callbacks append to a string. An empty string stands for every failure as well as for a path of
 * neither kind.
 */
#include "PlaceholderArt.h"

#include <SDL.h>
#include <SDL_image.h>

#include <functional>

namespace gridlark::testserver {

namespace {

// An SDL stream that appends everything written to a text.
SDL_RWops* StringWriter(std::string& o_bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    // The stream only borrows the string, so the string must outlive it.
    stream->hidden.unknown.data1 = &o_bytes;
    stream->size = [](SDL_RWops* s) -> Sint64 {
        return static_cast<std::string*>(s->hidden.unknown.data1)->size();
    };
    stream->seek = [](SDL_RWops* s, Sint64 offset, int whence) -> Sint64 {
        auto size = static_cast<Sint64>(static_cast<std::string*>(s->hidden.unknown.data1)->size());
        // Data is only ever appended, so the position equals the size. A zero offset from
        // RW_SEEK_CUR, which is how SDL asks for the position, gets that size; real seeks fail
        // with -1.
        return whence == RW_SEEK_CUR && offset == 0 ? size : -1;
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* s, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(s->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    stream->close = [](SDL_RWops* s) -> int {
        SDL_FreeRW(s);
        return 0;
    };
    return stream;
}

std::string Encode(SDL_Surface* p_surface, bool p_jpeg) {
    std::string bytes;
    SDL_RWops* writer = StringWriter(bytes);
    if (writer == nullptr) return {};
    // The argument 1 has SDL_image close the stream, which frees it through the close callback.
    // The 80 is the JPEG quality.
    int result = p_jpeg ? IMG_SaveJPG_RW(p_surface, writer, 1, 80) : IMG_SavePNG_RW(p_surface, writer, 1);
    return result == 0 ? bytes : std::string();
}

}  // namespace

std::string PlaceholderArt(const std::string& p_path) {
    bool background = p_path.starts_with("/Event_Roadmap/Backgrounds/") && p_path.ends_with(".jpg");
    bool medal = p_path.starts_with("/Event_Roadmap/Medals/") && p_path.ends_with(".png");
    if (!background && !medal) return {};
    size_t hash = std::hash<std::string>{}(p_path.substr(p_path.rfind('/') + 1));
    int width = background ? 540 : 256;
    int height = background ? 960 : 256;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return {};
    // The three lowest bytes of the hash become the colour: a hash ending in 0x332211 gives r
    // 0x11, g 0x22 and b 0x33.
    auto r = static_cast<Uint8>(hash), g = static_cast<Uint8>(hash >> 8), b = static_cast<Uint8>(hash >> 16);
    SDL_FillRect(surface, nullptr, background ? SDL_MapRGBA(surface->format, r, g, b, 255) : 0);
    if (medal) {
        // A filled disc on a transparent square.
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                int dx = x - width / 2, dy = y - height / 2;
                // The radius is 256 / 2 - 8 = 120. On the middle row x = 8 gives dx = -120 and is
                // painted, while x = 7 stays transparent.
                if (dx * dx + dy * dy > (width / 2 - 8) * (width / 2 - 8)) continue;
                // The pitch counts bytes and may include padding, so it is divided by the 4 bytes
                // of a pixel to step in Uint32 units.
                auto* row = static_cast<Uint32*>(surface->pixels) + y * (surface->pitch / 4);
                row[x] = SDL_MapRGBA(surface->format, r, g, b, 255);
            }
        }
    }
    std::string bytes = Encode(surface, background);
    SDL_FreeSurface(surface);
    return bytes;
}

}  // namespace gridlark::testserver
