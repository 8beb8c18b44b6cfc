/*
 * Renders draw lists into a 32-bit surface held in memory. Each list first goes through the change
 * tracker, and the drawer runs only if something differs from before; pixel reads and PNG output
 * take the surface as the last draw left it.
 */
#include "platform/render/OffscreenRenderer.h"

#include <SDL_image.h>

#include <cstring>

#include "platform/core/Log.h"
#include "platform/render/Screen.h"

namespace gridlark::platform {

OffscreenRenderer::OffscreenRenderer(int width, int height, bool cullHidden)
    : _width(width), _height(height) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (_surface) _renderer = SDL_CreateSoftwareRenderer(_surface);
    // Also reached when the surface is missing. Without a drawer, Render does nothing.
    if (!_renderer) {
        Log::Errorf("[Render] Offscreen renderer could not start: {}", SDL_GetError());
        return;
    }
    _drawer = std::make_unique<SdlDrawer>(_renderer, cullHidden, _surface);
}

OffscreenRenderer::~OffscreenRenderer() {
    // Goes first, as it was given both the renderer and the surface; the renderer draws into the
    // surface, so it goes before it.
    _drawer.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

void OffscreenRenderer::UpdateScreenSize() { Screen::SetSize(_width, _height); }

void OffscreenRenderer::Render(const DrawList& list) {
    if (!_drawer) return;
    _changes.Update(list, _width, _height);
    if (_changes.unchanged()) return;
    _drawer->Draw(list, _changes);
    SDL_RenderPresent(_renderer);
    ++_frames;
}

Color OffscreenRenderer::PixelAt(int x, int y) const {
    if (!_surface || x < 0 || y < 0 || x >= _width || y >= _height) return Color::Clear();
    // Rows are pitch bytes apart, which may be more than 4 * width.
    const auto* row = static_cast<const Uint8*>(_surface->pixels) + y * _surface->pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + 4 * x, sizeof value);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(value, _surface->format, &r, &g, &b, &a);
    return Color::Rgba8(r, g, b, a);
}

bool OffscreenRenderer::SavePng(const std::string& path) const {
    if (!_surface) return false;
    if (IMG_SavePNG(_surface, path.c_str()) != 0) {
        Log::Errorf("[Render] Screenshot could not be written to {}: {}", path, IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace gridlark::platform
