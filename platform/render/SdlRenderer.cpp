#include "platform/render/SdlRenderer.h"

#include "platform/core/Log.h"
#include "platform/render/Screen.h"

namespace gridlark::platform {

SdlRenderer::SdlRenderer(SDL_Window* window) : _window(window) {
    _renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!_renderer) {
        Log::Warningf("[Render] No accelerated renderer ({}); drawing in software", SDL_GetError());
        _renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!_renderer) {
        Log::Errorf("[Render] Renderer could not start: {}", SDL_GetError());
        return;
    }
    _drawer = std::make_unique<SdlDrawer>(_renderer);
}

SdlRenderer::~SdlRenderer() {
    _drawer.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
}

float SdlRenderer::pixelScale() const {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    if (!_renderer) return 1;
    SDL_GetRendererOutputSize(_renderer, &pw, &ph);
    SDL_GetWindowSize(_window, &ww, &wh);
    return ww > 0 ? float(pw) / float(ww) : 1.0f;
}

void SdlRenderer::UpdateScreenSize() {
    int w = 0, h = 0;
    if (_renderer && SDL_GetRendererOutputSize(_renderer, &w, &h) == 0) Screen::SetSize(w, h);
}

void SdlRenderer::Render(const DrawList& list) {
    if (!_drawer) return;
    _drawer->Draw(list);
    SDL_RenderPresent(_renderer);
    ++_frames;
}

}  // namespace gridlark::platform
