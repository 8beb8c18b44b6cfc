#pragma once
// Draws into a window with SDL's software renderer or a GPU one, chosen from what the machine offers
// unless a kind is forced (see RendererChoice.h). In software a frame redraws only the regions that
// changed, into a back buffer that keeps its picture and is presented whole; a GPU redraws every frame
// that changed whole (its buffers are undefined after a present).
#include <SDL.h>

#include <memory>
#include <optional>

#include "platform/render/DirtyRegions.h"
#include "platform/render/Renderer.h"
#include "platform/render/RendererChoice.h"
#include "platform/render/SdlDrawer.h"

namespace gridlark::platform {

class SdlRenderer final : public Renderer {
  public:
    explicit SdlRenderer(SDL_Window* window, std::optional<RendererKind> forced = std::nullopt);
    ~SdlRenderer() override;
    bool ok() const { return _renderer != nullptr; }
    SDL_Renderer* sdl() const { return _renderer; }
    bool software() const { return _software; }
    // Drawing pixels per window point (2 on high-density screens).
    float pixelScale() const;

    void UpdateScreenSize() override;
    void Render(const DrawList& list) override;
    void Invalidate() override { _changes.Invalidate(); }

  private:
    // Points the renderer at a back buffer of the output's size; false when there is none. `o_fresh`
    // tells that it was just made and holds no picture yet.
    bool TargetBackBuffer(int width, int height, bool& o_fresh);

    SDL_Window* _window;
    SDL_Renderer* _renderer = nullptr;
    bool _software = false;
    std::unique_ptr<SdlDrawer> _drawer;
    DirtyRegions _changes;
    SDL_Texture* _backBuffer = nullptr;
    bool _backBufferFailed = false;
};

}  // namespace gridlark::platform
