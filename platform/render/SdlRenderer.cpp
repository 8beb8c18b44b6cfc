#include "platform/render/SdlRenderer.h"

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Screen.h"

namespace gridlark::platform {

namespace {

// The OpenGL driver's name, read through the GL renderer's own context; empty for other renderers.
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 ||
        std::string_view(info.name).find("opengl") == std::string_view::npos)
        return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// A GPU renderer, or null where there is no GPU or its driver runs on the processor.
SDL_Renderer* CreateGpuRenderer(SDL_Window* window, bool forced) {
    if (!forced && !HasGpuDevice()) {
        Log::Info("[Render] No GPU device; drawing in software");
        return nullptr;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        Log::Warningf("[Render] No accelerated renderer ({}); drawing in software", SDL_GetError());
        return nullptr;
    }
    const std::string gl = GlRendererName(renderer);
    if (!forced && IsSoftwareGlRenderer(gl)) {
        Log::Infof("[Render] OpenGL runs on the processor ({}); drawing in software", gl);
        SDL_DestroyRenderer(renderer);
        return nullptr;
    }
    return renderer;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Window* window, std::optional<RendererKind> forced) : _window(window) {
    if (forced != RendererKind::Software) _renderer = CreateGpuRenderer(window, forced == RendererKind::Gpu);
    if (_renderer) {
        _drawer = std::make_unique<SdlDrawer>(_renderer);
        return;
    }
    // The window's surface goes to the screen as it is (X shared memory): by default SDL would hand it
    // to an OpenGL texture each frame, loading the software GL driver this choice avoids.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    _software = true;
    if (!FollowWindowSurface()) Log::Errorf("[Render] Renderer could not start: {}", SDL_GetError());
}

SdlRenderer::~SdlRenderer() { ReleaseRenderer(); }

void SdlRenderer::ReleaseRenderer() {
    _drawer.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    _renderer = nullptr;
    _surface = nullptr;
}

bool SdlRenderer::FollowWindowSurface() {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    // SDL frees the old surface when it makes the new one, so the renderer drawing into it goes first.
    if (_surface && (_surface->w != w || _surface->h != h)) ReleaseRenderer();
    if (_renderer) return true;
    _surface = SDL_GetWindowSurface(_window);
    _renderer = _surface ? SDL_CreateSoftwareRenderer(_surface) : nullptr;
    if (!_renderer) {
        _surface = nullptr;
        return false;
    }
    _drawer = std::make_unique<SdlDrawer>(_renderer, true, _surface);
    _changes.Invalidate();
    return true;
}

float SdlRenderer::pixelScale() const {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    if (!_renderer) return 1;
    SDL_GetRendererOutputSize(_renderer, &pw, &ph);
    SDL_GetWindowSize(_window, &ww, &wh);
    return ww > 0 ? float(pw) / float(ww) : 1.0f;
}

void SdlRenderer::UpdateScreenSize() {
    if (_software) FollowWindowSurface();
    int w = 0, h = 0;
    if (_renderer && SDL_GetRendererOutputSize(_renderer, &w, &h) == 0) Screen::SetSize(w, h);
}

void SdlRenderer::Render(const DrawList& list) {
    if (_software) FollowWindowSurface();
    if (!_drawer) return;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    _changes.Update(list, width, height);
    if (_changes.unchanged()) return;
    if (!_software) {
        _drawer->Draw(list);
        SDL_RenderPresent(_renderer);
    } else {
        if (_changes.full()) {
            _drawer->Draw(list);
        } else {
            _drawer->Draw(list, _changes);
        }
        PresentChanges();
    }
    ++_frames;
}

void SdlRenderer::PresentChanges() {
    SDL_RenderFlush(_renderer);
    const std::vector<SDL_Rect>& rects = _changes.rects();
    const int sent = _changes.full() ? SDL_UpdateWindowSurface(_window)
                                     : SDL_UpdateWindowSurfaceRects(_window, rects.data(), int(rects.size()));
    if (sent == 0) return;
    // The window system took the surface away without a new size: the next frame starts on a new one.
    Log::Warningf("[Render] The window's picture could not be sent ({}); drawing it whole again",
                  SDL_GetError());
    ReleaseRenderer();
}

}  // namespace gridlark::platform
