// The gridlark executable: builds the three scenes and runs the frame loop in a window or headless.
#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

using namespace gridlark::platform;

struct Options {
    bool headless = false;
    std::optional<long> frames;
};

bool ParseOptions(int argc, char** argv, Options& o_options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--headless") {
            o_options.headless = true;
        } else if (arg == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            const long n = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || n < 0) {
                Log::Errorf("[App] --frames needs a non-negative number, got {}", argv[i]);
                return false;
            }
            o_options.frames = n;
        } else if (arg == "--help") {
            std::puts("usage: gridlark [--headless] [--frames N]");
            std::exit(0);
        } else {
            Log::Errorf("[App] Unknown option {}", arg);
            return false;
        }
    }
    return true;
}

void RegisterScenes(SceneManager& scenes) {
    scenes.RegisterScene("Scene_Init", [] {});
    scenes.RegisterScene("Scene_Loading", [] {});
    scenes.RegisterScene("Scene_Dashboard", [] {});
}

class Window {
public:
    bool Open() {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Errorf("[App] SDL could not start: {}", SDL_GetError());
            return false;
        }
        _window = SDL_CreateWindow("Gridlark", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!_window) {
            Log::Errorf("[App] Window could not open: {}", SDL_GetError());
            return false;
        }
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
        return _renderer != nullptr;
    }
    ~Window() {
        if (_renderer) SDL_DestroyRenderer(_renderer);
        if (_window) SDL_DestroyWindow(_window);
        SDL_Quit();
    }
    void PumpEvents(Engine& engine) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) engine.Quit();
            if (e.type == SDL_WINDOWEVENT) {
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                    engine.SetApplicationPaused(true);
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
                    engine.SetApplicationPaused(false);
                }
                engine.MarkDirty();
            }
        }
    }
    void Present() {
        SDL_SetRenderDrawColor(_renderer, 245, 246, 250, 255);
        SDL_RenderClear(_renderer);
        SDL_RenderPresent(_renderer);
    }

private:
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;

    Engine engine;
    RegisterScenes(engine.scenes());

    std::optional<Window> window;
    if (!options.headless) {
        window.emplace();
        if (!window->Open()) return 1;
        engine.SetInputPhase([&] { window->PumpEvents(engine); });
        engine.SetRenderPhase([&] { window->Present(); });
    }

    engine.scenes().LoadScene("Scene_Init");
    const uint32_t frameMs = 1000 / static_cast<uint32_t>(engine.targetFrameRate);
    for (long frame = 0; !engine.QuitRequested(); ++frame) {
        if (options.frames && frame >= *options.frames) break;
        const uint64_t start = SDL_GetTicks64();
        engine.Frame();
        // A run with a frame budget goes as fast as it can (scripts, CI); anything else keeps 60 fps.
        if (window || !options.frames) {
            const uint64_t spent = SDL_GetTicks64() - start;
            if (spent < frameMs) SDL_Delay(static_cast<uint32_t>(frameMs - spent));
        }
    }
    return 0;
}
