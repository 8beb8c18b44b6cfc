#pragma once
// Draws into a window with an accelerated renderer (software when none is available).
#include <SDL.h>

#include <memory>

#include "platform/render/Renderer.h"
#include "platform/render/SdlDrawer.h"

namespace gridlark::platform {

class SdlRenderer final : public Renderer {
  public:
    explicit SdlRenderer(SDL_Window* window);
    ~SdlRenderer() override;
    bool ok() const { return _renderer != nullptr; }
    SDL_Renderer* sdl() const { return _renderer; }
    // Drawing pixels per window point (2 on high-density screens).
    float pixelScale() const;

    void UpdateScreenSize() override;
    void Render(const DrawList& list) override;

  private:
    SDL_Window* _window;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlDrawer> _drawer;
};

}  // namespace gridlark::platform
