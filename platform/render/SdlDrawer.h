#pragma once
// Draws a draw list onto an SDL renderer. Upright shapes are tinted coverage masks (cheap on the software
// renderer): boxes as nine slices of a mask as small as their corners, other shapes as a mask of their
// pixel size; turned shapes and partial radial fills are antialiased triangle meshes; surfaces are
// textured quads, cached as textures while their surface lives. Both caches are bounded in pixels.
#include <SDL.h>

#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawList.h"

namespace gridlark::platform {

class SdlDrawer {
  public:
    explicit SdlDrawer(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~SdlDrawer();
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    void Draw(const DrawList& list);
    size_t cachedTextures() const { return _textures.size(); }
    size_t cachedMasks() const { return _masks.size(); }
    // Pixels held by the cached masks and textures.
    size_t maskPixels() const { return _maskPixels; }
    size_t texturePixels() const { return _texturePixels; }

    static constexpr size_t kMaxMaskPixels = 1u << 20;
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
    SDL_Texture* TextureFor(const std::shared_ptr<SDL_Surface>& surface, bool premultiplied);
    SDL_Texture* MaskFor(const MaskKey& key);
    bool DrawUprightShape(const DrawCommand& cmd);
    // A box whose corners fit in it, from a mask of its corners: false when they do not fit.
    bool DrawNineSlice(const DrawCommand& cmd, const MaskKey& key, float x0, float y0, SDL_Color c);
    void FillExcept(const SDL_FRect& area, const SDL_FRect& hole, SDL_Color c);
    void DrawShape(const DrawCommand& cmd);
    void DrawSurface(const DrawCommand& cmd);
    void ApplyClip(const DrawCommand& cmd);
    void Sweep();

    SDL_Renderer* _renderer;
    std::unordered_map<const SDL_Surface*, CachedTexture> _textures;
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
