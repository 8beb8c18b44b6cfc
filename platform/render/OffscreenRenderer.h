#pragma once
// Draws into a surface in memory with SDL's software renderer (no window, no X server); the result can
// be read pixel by pixel or saved as PNG. The surface keeps its picture, so a frame redraws only the
// regions that changed.
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/render/DirtyRegions.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlDrawer.h"

namespace gridlark::platform {

class OffscreenRenderer final : public Renderer {
  public:
    // cullHidden off draws items that opaque ones hide, too (the picture to compare culling with).
    OffscreenRenderer(int width, int height, bool cullHidden = true);
    ~OffscreenRenderer() override;
    bool ok() const { return _renderer != nullptr; }
    int width() const { return _width; }
    int height() const { return _height; }
    SDL_Surface* surface() const { return _surface; }

    void UpdateScreenSize() override;
    void Render(const DrawList& list) override;
    void Invalidate() override { _changes.Invalidate(); }
    // What the last rendered list changed.
    const DirtyRegions& lastChanges() const { return _changes; }

    Color PixelAt(int x, int y) const;
    bool SavePng(const std::string& path) const;

  private:
    int _width, _height;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlDrawer> _drawer;
    DirtyRegions _changes;
};

}  // namespace gridlark::platform
