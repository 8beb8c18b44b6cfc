#pragma once
// Draws a draw list onto an SDL renderer. Upright shapes are tinted coverage masks (cheap on the software
// renderer): boxes as slices of a mask as small as their corners, other shapes as a mask of their
// pixel size; turned shapes and partial radial fills are antialiased triangle meshes; upright surfaces
// are copied one to one from textures of their drawn size, others are textured quads; textures are
// cached while their surface lives. The caches are bounded in pixels.
#include <SDL.h>

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/render/DirtyRegions.h"
#include "platform/render/DrawList.h"

namespace gridlark::platform {

class SdlDrawer {
  public:
    explicit SdlDrawer(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~SdlDrawer();
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    // Clears and draws the whole list.
    void Draw(const DrawList& list);
    // Redraws only the changed regions over the picture of the previous list.
    void Draw(const DrawList& list, const DirtyRegions& changes);
    size_t cachedTextures() const { return _textures.size(); }
    size_t cachedMasks() const { return _masks.size(); }
    // Pixels held by the cached masks and textures.
    size_t maskPixels() const { return _maskPixels; }
    size_t texturePixels() const { return _texturePixels; }

    static constexpr size_t kMaxMaskPixels = 1u << 19;
    static constexpr size_t kMaxTexturePixels = 4u << 20;

  private:
    struct CachedTexture {
        std::weak_ptr<SDL_Surface> surface;
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
        size_t pixels = 0;
    };
    struct CachedMask {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
        size_t pixels = 0;
    };
    using MaskKey = std::tuple<int, int, int, int, int, int>;  // kind, size, radius, thickness, softness x 4
    using TextureKey = std::tuple<const SDL_Surface*, int, int>;  // a surface at a size in pixels
    // The surface as a texture of w x h pixels: its own size, or scaled to it.
    SDL_Texture* TextureFor(const std::shared_ptr<SDL_Surface>& surface, bool premultiplied, int w, int h);
    // An upright picture (neither turned nor mirrored), scaled once to its size in whole pixels and copied
    // one to one, so that a clip cuts it without moving its pixels: false for any other.
    bool DrawUprightSurface(const DrawCommand& cmd);
    SDL_Texture* MaskFor(const MaskKey& key);
    bool DrawUprightShape(const DrawCommand& cmd);
    // A box from a mask of its corners, sliced along each side that has room for two corners: false
    // when neither has.
    bool DrawSlicedBox(const DrawCommand& cmd, const MaskKey& key, float x0, float y0, SDL_Color c);
    // Copies a texture's `src` to `dst`, where each side is one to one or a one-pixel strip stretched. The
    // copy is cut to the clip here: SDL cuts a stretched source along with the clip and rounds a strip
    // to nothing.
    void CopyStretched(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst);
    void FillExcept(const SDL_FRect& area, const SDL_FRect& hole, SDL_Color c);
    void DrawShape(const DrawCommand& cmd);
    void DrawSurface(const DrawCommand& cmd);
    // The command's clip within the region being redrawn (null: the whole surface); false when that
    // leaves nothing to draw.
    bool ApplyClip(const DrawCommand& cmd, const SDL_Rect* region);
    void DrawCommands(const DrawList& list, const std::vector<SDL_Rect>* bounds, const SDL_Rect* region);
    void Sweep();

    SDL_Renderer* _renderer;
    std::map<TextureKey, CachedTexture> _textures;
    std::map<MaskKey, CachedMask> _masks;
    size_t _maskPixels = 0;
    size_t _texturePixels = 0;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    uint64_t _frame = 0;
    bool _clipOn = false;
    SDL_Rect _clip{};
};

}  // namespace gridlark::platform
