#pragma once
// Draws into a window with SDL's software renderer or a GPU one, chosen from what the machine offers
// unless a kind is forced (see RendererChoice.h). In software a frame redraws only the regions that
// changed, straight into the window's own surface (which keeps its picture), and sends the screen only
// those regions; a GPU redraws every frame that changed whole (its buffers are undefined after a present).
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
    // In software: a renderer drawing into the window's surface of the window's current size; false
    // when there is none. A new surface is drawn whole.
    bool FollowWindowSurface();
    void ReleaseRenderer();
    // Sends the window system the regions drawn this frame.
    void PresentChanges();

    SDL_Window* _window;
    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _surface = nullptr;  // the window's, drawn into in software
    bool _software = false;
    std::unique_ptr<SdlDrawer> _drawer;
    DirtyRegions _changes;
};

}  // namespace gridlark::platform
