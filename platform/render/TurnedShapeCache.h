#pragma once
// Turned shapes (boxes at an angle, partial radial fills) as pictures: the antialiased mesh drawn once
// into a picture of its pixel bounds, then copied. SDL's software triangle path blends each triangle
// through a picture of the triangle's bounds, which costs many times one copy of the whole; the copy
// blends the same pixels. A shape is pictured once a few frames running draw it the same (same place,
// size, angle and colour but for its alpha), so that one turning or sliding keeps to its mesh. Pictures
// hold the shape opaque and are copied at its alpha, so a fading shape keeps its picture: the copy's
// antialiased edge is then within one 8-bit level of the mesh's. Unseen shapes (about to fade in) are
// pictured a few a frame. Bounded in pixels. Plain turned boxes and triangles (confetti, flags) are
// painted as polygons instead of meshed, in their pictures as in the scratch, and so anywhere on the
// screen, its edge included.
//
// A shape's pixels never depend on the frames before (a redrawn region matches a whole redraw): a small
// one without a picture (confetti, a swinging flag) is drawn through one scratch picture, which also
// saves SDL's picture per triangle, and a see-through one or a polygon from a picture of its own. Given a
// software renderer's surface, the pictures stay surfaces and are blended straight into it, and a
// polygon without a picture is painted into it a row at a time.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/PictureBlend.h"

namespace gridlark::platform {

class TurnedShapeCache {
  public:
    // target: the surface a software renderer draws into, to blend the pictures into directly.
    explicit TurnedShapeCache(SDL_Renderer* renderer, SDL_Surface* target = nullptr);
    ~TurnedShapeCache();
    TurnedShapeCache(const TurnedShapeCache&) = delete;
    TurnedShapeCache& operator=(const TurnedShapeCache&) = delete;

    // Draws a shape command from its picture, or through the scratch picture, within the renderer's
    // clip: false when it has neither, and the caller draws its mesh.
    bool Draw(const DrawCommand& cmd, uint64_t frame);
    // Drops the pictures unused for a while, and those made for the frame that ends.
    void Sweep(uint64_t frame);
    size_t pixels() const { return _pixels; }

    // All the cache holds, the scratch picture (its surface and its texture) included.
    static constexpr size_t kMaxPixels = 2u << 20;
    static constexpr size_t kPremadePixelsPerFrame = 64u << 10;
    // The scratch picture's size: room for confetti, flags and a swinging rope.
    static constexpr int kScratchWidth = 512, kScratchHeight = 128;
    static constexpr size_t kScratchPixels = 2u * kScratchWidth * kScratchHeight;

  private:
    // The shape, its local area and fill, its transform, its colour but for its alpha.
    using Key = std::array<float, 18>;
    // Neither a texture nor runs when it has none: too large, off the screen, or overlapping.
    struct Picture {
        SDL_Texture* texture = nullptr;
        std::shared_ptr<const PictureRuns> runs;  // instead of a texture, where it is blended directly
        uint64_t lastUsed = 0;
        size_t pixels = 0;
        SDL_Rect area{};              // where it is copied to
        std::vector<SDL_Rect> spans;  // the parts of a texture that hold the shape, copied one by one
        bool held() const { return texture || runs; }
    };
    // A plain polygon's corners in `_corners`, or else the opaque mesh moved to its top-left pixel, in
    // `_vertices` and `_indices`: the shape's pixel area, empty when there is nothing to draw.
    SDL_Rect Place(const DrawCommand& cmd);
    // Writes the placed shape, opaque, into the top-left `area`-sized part of a surface, clear around it;
    // the painter draws into that surface.
    void PaintPlaced(const DrawCommand& cmd, const SDL_Rect& area, SDL_Surface& surface,
                     SDL_Renderer* painter);
    // Whether an area lies wholly on the screen, where a picture of a mesh holds the mesh's pixels.
    bool OnScreen(const SDL_Rect& area) const;
    // `likeTheMesh`: only where it holds the pixels of the mesh drawn on the screen (no pixel painted by
    // two of its triangles), else none.
    Picture Render(const DrawCommand& cmd, bool likeTheMesh);
    void Copy(const Picture& picture, Uint8 alpha);
    // Blends `from` of a surface at `to` into the target, within the renderer's clip.
    void BlendIntoTarget(const SDL_Surface& image, const SDL_Rect& from, const SDL_Rect& to, Uint8 alpha);
    // Cuts an area to the target and the renderer's clip, and flushes what the renderer drew before:
    // false when nothing is left.
    bool TargetArea(SDL_Rect& area);
    // A shape without a picture: through the scratch picture, a picture of its own or (false) its mesh.
    bool DrawWithoutPicture(const DrawCommand& cmd, const Key& key);
    void ForgetFramePictures();
    // Blends a plain polygon straight into the target a row at a time, as its picture would be: false for
    // another shape, or without a target.
    bool BlendPolygon(const DrawCommand& cmd);
    // Draws a small shape through the scratch picture: false when it is larger or the scratch is missing.
    bool DrawThroughScratch(const DrawCommand& cmd);

    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _target = nullptr;
    std::map<Key, Picture> _pictures;
    // The pictures of shapes without one of their own, made for this frame only: a large shape that
    // changes every frame (a ray while its screen scales) is drawn in each band of rows it crosses.
    std::map<Key, Picture> _framePictures;
    // The shapes without a picture drawn in this frame and in the last, with how many frames running
    // each has been drawn the same.
    std::map<Key, int> _streaks, _streaksBefore;
    uint64_t _frame = 0;
    size_t _pixels = 0;
    size_t _premadePixels = 0;  // of unseen shapes, in this frame
    std::vector<Vector2> _corners;
    std::vector<Uint32> _row;  // a polygon's row, painted before it is blended
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    SDL_Surface* _scratch = nullptr;
    SDL_Renderer* _scratchPainter = nullptr;
    SDL_Texture* _scratchTexture = nullptr;
};

}  // namespace gridlark::platform
