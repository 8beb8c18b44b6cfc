#pragma once
// Turned shapes (boxes at an angle, partial radial fills) as pictures: the antialiased mesh drawn once
// into a picture of its pixel bounds, then copied. SDL's software triangle path blends each triangle
// through a picture of the triangle's bounds, which costs many times one copy of the whole; the copy
// blends the same pixels. A shape is pictured once a few frames running draw it the same (same place,
// size, angle and colour), so that one turning, sliding or fading keeps to its mesh. Bounded in pixels.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/render/DrawList.h"

namespace gridlark::platform {

class TurnedShapeCache {
  public:
    explicit TurnedShapeCache(SDL_Renderer* renderer);
    ~TurnedShapeCache();
    TurnedShapeCache(const TurnedShapeCache&) = delete;
    TurnedShapeCache& operator=(const TurnedShapeCache&) = delete;

    // Draws a shape command from its picture, within the renderer's clip: false when it has none (yet),
    // and the caller draws its mesh.
    bool Draw(const DrawCommand& cmd, uint64_t frame);
    // Drops the pictures unused for a while.
    void Sweep(uint64_t frame);
    size_t pixels() const { return _pixels; }

    static constexpr size_t kMaxPixels = 2u << 20;

  private:
    // The shape, its local area and fill, its transform, its colour.
    using Key = std::array<float, 19>;
    struct Picture {
        SDL_Texture* texture = nullptr;  // null when the shape is drawn as its mesh (too large to picture)
        uint64_t lastUsed = 0;
        size_t pixels = 0;
        SDL_Rect area{};  // where it is copied to
    };
    Picture Render(const DrawCommand& cmd);

    SDL_Renderer* _renderer = nullptr;
    std::map<Key, Picture> _pictures;
    // The shapes without a picture drawn in this frame and in the last, with how many frames running
    // each has been drawn the same.
    std::map<Key, int> _streaks, _streaksBefore;
    uint64_t _frame = 0;
    size_t _pixels = 0;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace gridlark::platform
