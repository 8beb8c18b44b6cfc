#pragma once
// Draws into a window with SDL's software renderer or a GPU one, chosen from what the machine offers
// unless a kind is forced (see RendererChoice.h).
#include <SDL.h>

#include <memory>
#include <optional>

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

  private:
    SDL_Window* _window;
    SDL_Renderer* _renderer = nullptr;
    bool _software = false;
    std::unique_ptr<SdlDrawer> _drawer;
};

}  // namespace gridlark::platform
