#pragma once
// Draws a draw list onto an SDL renderer: shapes as antialiased triangle meshes (a half-pixel feathered
// edge), surfaces as textured quads cached as textures while their surface lives.
#include <SDL.h>

#include <memory>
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

private:
    struct CachedTexture {
        std::weak_ptr<SDL_Surface> surface;
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };
    SDL_Texture* TextureFor(const std::shared_ptr<SDL_Surface>& surface, bool premultiplied);
    void DrawShape(const DrawCommand& cmd);
    void DrawSurface(const DrawCommand& cmd);
    void ApplyClip(const DrawCommand& cmd);
    void Sweep();

    SDL_Renderer* _renderer;
    std::unordered_map<const SDL_Surface*, CachedTexture> _textures;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    uint64_t _frame = 0;
    bool _clipOn = false;
    SDL_Rect _clip{};
};

}  // namespace gridlark::platform
