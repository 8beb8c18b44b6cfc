#include "platform/render/SdlRenderer.h"

#include <string>
#include <string_view>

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
    if (!_renderer) {
        // The window's surface goes to the screen as it is (X shared memory): by default SDL would
        // hand it to an OpenGL texture each frame, loading the software GL driver this choice avoids.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        _renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        _software = true;
    }
    if (!_renderer) {
        Log::Errorf("[Render] Renderer could not start: {}", SDL_GetError());
        return;
    }
    _drawer = std::make_unique<SdlDrawer>(_renderer);
}

SdlRenderer::~SdlRenderer() {
    _drawer.reset();
    if (_backBuffer) SDL_DestroyTexture(_backBuffer);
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

bool SdlRenderer::TargetBackBuffer(int width, int height, bool& o_fresh) {
    int w = 0, h = 0;
    if (_backBuffer &&
        (SDL_QueryTexture(_backBuffer, nullptr, nullptr, &w, &h) != 0 || w != width || h != height)) {
        SDL_DestroyTexture(_backBuffer);
        _backBuffer = nullptr;
    }
    o_fresh = !_backBuffer;
    if (!_backBuffer && !_backBufferFailed) {
        _backBuffer =
            SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (_backBuffer) {
            SDL_SetTextureBlendMode(_backBuffer, SDL_BLENDMODE_NONE);
        } else {
            _backBufferFailed = true;
            Log::Warningf("[Render] No back buffer ({}); every frame is drawn whole", SDL_GetError());
        }
    }
    return _backBuffer && SDL_SetRenderTarget(_renderer, _backBuffer) == 0;
}

void SdlRenderer::Render(const DrawList& list) {
    if (!_drawer) return;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    _changes.Update(list, width, height);
    if (_changes.unchanged()) return;
    bool fresh = false;
    if (_software && TargetBackBuffer(width, height, fresh)) {
        if (fresh) {
            _drawer->Draw(list);
        } else {
            _drawer->Draw(list, _changes);
        }
        SDL_SetRenderTarget(_renderer, nullptr);
        SDL_RenderCopy(_renderer, _backBuffer, nullptr, nullptr);
    } else {
        _drawer->Draw(list);
    }
    SDL_RenderPresent(_renderer);
    ++_frames;
}

}  // namespace gridlark::platform
