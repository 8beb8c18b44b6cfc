// The gridlark executable: builds the scenes and runs the frame loop in a window, headless, or off
// screen for one screenshot.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/AutoPlayer.h"
#include "app/DemoScene.h"
#include "app/GameApp.h"
#include "app/LaunchReport.h"
#include "app/QuitRequest.h"
#include "foundation/AndroidBackButtonManager.h"
#include "foundation/AppSettings.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Random.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/RendererChoice.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/WindowWait.h"
#include "platform/sdk/DeepLinkService.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/Paths.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"

namespace {

using namespace gridlark::platform;

struct Options {
    bool headless = false;
    std::optional<long> frames;
    std::optional<std::string> screenshot;
    int width = 540, height = 960;
    std::string scene = "Scene_Init";
    std::optional<long> playMoves;
    std::optional<long> lingerSeconds;
    std::optional<RendererKind> renderer = RendererKindFromEnvironment();
    std::optional<TimeSpan> clockOffset;
};

std::optional<long> ParseCount(const char* text) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || n < 0) return std::nullopt;
    return n;
}

bool ParseSize(std::string_view text, Options& o_options) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    const auto w = ParseCount(std::string(text.substr(0, x)).c_str());
    const auto h = ParseCount(std::string(text.substr(x + 1)).c_str());
    if (!w || !h || *w < 16 || *h < 16 || *w > 8192 || *h > 8192) return false;
    o_options.width = static_cast<int>(*w);
    o_options.height = static_cast<int>(*h);
    return true;
}

// Insets a phone's notch and rounded corners would take, for trying layouts on the desktop; they replace
// the settings file's, and the game applies them when it starts.
bool SimulateSafeArea(std::string_view text) {
    const auto insets = Screen::ParseInsets(text);
    if (insets) gridlark::AppSettings::SetSafeAreaInsets(*insets);
    return insets.has_value();
}

bool ParseOptions(int argc, char** argv, Options& o_options) {
    if (const char* env = std::getenv("GRIDLARK_SAFE_AREA"); env && !SimulateSafeArea(env)) {
        Log::Errorf("[App] GRIDLARK_SAFE_AREA needs TOP,BOTTOM[,LEFT,RIGHT] in pixels, got {}; no insets",
                    env);
    }
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--headless") {
            o_options.headless = true;
        } else if (arg == "--frames" && hasValue) {
            o_options.frames = ParseCount(argv[++i]);
            if (!o_options.frames) {
                Log::Errorf("[App] --frames needs a non-negative number, got {}", argv[i]);
                return false;
            }
        } else if (arg == "--play-moves" && hasValue) {
            o_options.playMoves = ParseCount(argv[++i]);
            if (!o_options.playMoves || *o_options.playMoves > 200) {
                Log::Errorf("[App] --play-moves needs a number of moves up to 200, got {}", argv[i]);
                return false;
            }
        } else if (arg == "--linger" && hasValue) {
            o_options.lingerSeconds = ParseCount(argv[++i]);
            if (!o_options.lingerSeconds) {
                Log::Errorf("[App] --linger needs a number of seconds, got {}", argv[i]);
                return false;
            }
        } else if (arg == "--screenshot" && hasValue) {
            o_options.screenshot = argv[++i];
        } else if (arg == "--size" && hasValue) {
            if (!ParseSize(argv[++i], o_options)) {
                Log::Errorf("[App] --size needs WIDTHxHEIGHT, got {}", argv[i]);
                return false;
            }
        } else if (arg == "--environment" && hasValue) {
            const std::string_view name = argv[++i];
            if (name != "Development" && name != "Production") {
                Log::Errorf("[App] --environment needs Development or Production, got {}", name);
                return false;
            }
            gridlark::AppSettings::SetEnvironment(name == "Production"
                                                      ? gridlark::E_GameEnvironment::Production
                                                      : gridlark::E_GameEnvironment::Development);
        } else if (arg == "--server" && hasValue) {
            if (!gridlark::AppSettings::SetServer(argv[++i])) {
                Log::Errorf("[App] --server needs wss://HOST:PORT, got {}", argv[i]);
                return false;
            }
        } else if (arg == "--server-ca" && hasValue) {
            gridlark::BackendSettings backend = gridlark::AppSettings::Backend();
            backend.addedCaFile = std::filesystem::absolute(argv[++i]).string();
            gridlark::AppSettings::SetBackend(std::move(backend));
        } else if (arg == "--clock-offset" && hasValue) {
            o_options.clockOffset = Clock::ParseWallOffset(argv[++i]);
            if (!o_options.clockOffset) {
                Log::Errorf("[App] --clock-offset needs a span such as 12h, 3d or -90m, got {}", argv[i]);
                return false;
            }
        } else if (arg == "--seed" && hasValue) {
            // The engine's random draws (the ad gate's among them) repeat from run to run.
            const auto seed = ParseCount(argv[++i]);
            if (!seed) {
                Log::Errorf("[App] --seed needs a number, got {}", argv[i]);
                return false;
            }
            Random::Seed(static_cast<uint64_t>(*seed));
        } else if (arg == "--safe-area" && hasValue) {
            if (!SimulateSafeArea(argv[++i])) {
                Log::Errorf("[App] --safe-area needs TOP,BOTTOM[,LEFT,RIGHT] in pixels, got {}", argv[i]);
                return false;
            }
        } else if (arg == "--invite-link" && hasValue) {
            // The desktop's stand-in for opening the game through an invite link.
            gridlark::platform::SetLaunchLink(argv[++i]);
        } else if (arg == "--scene" && hasValue) {
            const std::string_view scene = argv[++i];
            o_options.scene = scene == "demo" ? gridlark::kDemoSceneName : std::string(scene);
        } else if (arg == "--renderer" && hasValue) {
            o_options.renderer = ParseRendererKind(argv[++i]);
            if (!o_options.renderer) {
                Log::Errorf("[App] --renderer needs software or gpu, got {}", argv[i]);
                return false;
            }
        } else if (arg == "--help") {
            std::puts(
                "usage: gridlark [--headless] [--frames N] [--scene demo] [--screenshot out.png] [--size "
                "WxH] [--environment Development|Production] [--renderer software|gpu] "
                "[--safe-area TOP,BOTTOM[,LEFT,RIGHT]] [--play-moves N [--linger SECONDS]] "
                "[--server wss://HOST:PORT] [--server-ca FILE] [--clock-offset SPAN] [--seed N] "
                "[--invite-link URL]");
            std::exit(0);
        } else {
            Log::Errorf("[App] Unknown option {}", arg);
            return false;
        }
    }
    return true;
}

// A window needs a display to show on; without one SDL may open it on a driver nobody sees. An explicit
// SDL_VIDEODRIVER is the caller's own choice.
bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

class Window {
  public:
    bool Open(const Options& options) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Errorf("[App] SDL could not start: {}", SDL_GetError());
            return false;
        }
        _window = SDL_CreateWindow("Gridlark", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                   options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!_window) {
            Log::Errorf("[App] Window could not open: {}", SDL_GetError());
            return false;
        }
        _renderer = std::make_unique<SdlRenderer>(_window, options.renderer);
        if (!_renderer->ok()) return false;
        // Work posted from other threads wakes the sleeping loop.
        _wait = std::make_unique<WindowWait>(_window);
        MainThreadQueue::Shared().SetWaker([wait = _wait.get()] { wait->Wake(); });
        return true;
    }
    // Until an event arrives, a wake-up, or the time is up.
    void Wait(double seconds) { _wait->Wait(seconds); }
    ~Window() {
        MainThreadQueue::Shared().SetWaker({});
        _wait.reset();
        _renderer.reset();
        if (_window) SDL_DestroyWindow(_window);
        SDL_Quit();
    }
    Renderer* renderer() { return _renderer.get(); }
    void Minimize() { SDL_MinimizeWindow(_window); }
    void PumpEvents(Engine& engine, EventSystem& events) {
        events.SetPointerScale(_renderer->pixelScale());
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // The game has one window: its close is the game's end, whether or not SDL follows it with a
            // quit.
            if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
                engine.Quit();
            if (e.type == SDL_WINDOWEVENT) {
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                    engine.SetApplicationPaused(true);
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                           e.window.event == SDL_WINDOWEVENT_SHOWN) {
                    engine.SetApplicationPaused(false);
                }
                // The window system may have dropped the window's picture.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED) _renderer->Invalidate();
                engine.MarkDirty();
            }
            events.HandleSdlEvent(e);
        }
    }

  private:
    SDL_Window* _window = nullptr;
    std::unique_ptr<SdlRenderer> _renderer;
    std::unique_ptr<WindowWait> _wait;
};

// The sleep of a loop without a window: until the time is up or a wake-up (a stop signal, work posted
// from another thread).
class HeadlessSleeper {
  public:
    ~HeadlessSleeper() { MainThreadQueue::Shared().SetWaker({}); }
    void Wait(double seconds) {
        std::unique_lock lock(_mutex);
        _woken.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return _wake; });
        _wake = false;
    }
    void Wake() {
        {
            std::lock_guard lock(_mutex);
            _wake = true;
        }
        _woken.notify_one();
    }

  private:
    std::mutex _mutex;
    std::condition_variable _woken;
    bool _wake = false;
};

}  // namespace

int main(int argc, char** argv) {
    gridlark::LaunchReport launch;
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;
    if (!options.headless && !options.screenshot && !HasDisplay()) {
        std::fputs("no display: set DISPLAY, or run with --headless\n", stderr);
        return 1;
    }
    // A moved wall clock is a tester's tool: a shipped game keeps the system's time.
    if (options.clockOffset &&
        gridlark::AppSettings::Environment() != gridlark::E_GameEnvironment::Development) {
        Log::Error("[App] --clock-offset works only in the Development environment");
        return 2;
    }
    // The game's own stop-signal handlers wake the sleeping loop; SDL's would only note a quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    gridlark::QuitRequest::InstallSignalHandlers();
    // A second game on the same data folder would overwrite this one's saves: it stops here. A folder
    // that takes no files is played without saving.
    std::string lockError;
    bool readOnly = false;
    const std::filesystem::path dataFolder = Paths::PersistentDataFolder();
    const auto dataFolderLock = DataFolderLock::Acquire(dataFolder, lockError, &readOnly);
    if (readOnly) {
        AtomicFile::SetReadOnlyFolder(dataFolder);
        Log::Warningf("[App] The data folder {} is read-only: the game runs without saving",
                      dataFolder.string());
    } else if (!dataFolderLock) {
        std::fprintf(stderr, "gridlark: %s\n", lockError.c_str());
        return 3;
    }

    // Declared before the engine so that the game's objects (the sound device's opening thread among
    // them) are gone before the window shuts SDL down.
    std::optional<Window> window;
    // A run with a frame budget steps frames of a fixed length, so that its frames mean the same game
    // time on any machine; an open-ended run follows the real clock.
    Engine engine(options.frames || options.screenshot
                      ? std::unique_ptr<Clock>(std::make_unique<FixedStepClock>())
                      : std::make_unique<SystemClock>());
    if (options.clockOffset) {
        engine.clock().SetWallOffset(*options.clockOffset);
        Log::Infof("[App] The wall clock runs {} from the system's",
                   Clock::FormatWallOffset(*options.clockOffset));
    }
    // A run without a window makes no sound.
    gridlark::GameConfig config;
    if (options.headless || options.screenshot) config.audio = std::make_shared<SilentAudioBackend>();
    gridlark::BuildGame(engine.scenes(), std::move(config));
    if (!engine.scenes().HasScene(options.scene)) {
        Log::Errorf("[App] Unknown scene {}", options.scene);
        return 2;
    }

    std::unique_ptr<Renderer> offscreen;
    if (options.screenshot) {
        offscreen = std::make_unique<OffscreenRenderer>(options.width, options.height);
        options.frames = options.frames.value_or(2);
    } else if (options.headless) {
        offscreen = std::make_unique<NullRenderer>(options.width, options.height);
    } else {
        window.emplace();
        if (!window->Open(options)) return 1;
        // On the desktop, sending the app to the background is minimising its window.
        gridlark::AndroidBackButtonManager::MoveTaskToBack = [&] { window->Minimize(); };
    }
    UiSystem ui(engine, window ? window->renderer() : offscreen.get());
    if (window) ui.SetEventPump([&] { window->PumpEvents(engine, ui.events()); });

    engine.scenes().LoadScene(options.scene);
    if (options.playMoves) {
        GameObject* playerObject = GameObject::Create("AutoPlayer");
        DontDestroyOnLoad(playerObject);
        auto* player = playerObject->AddComponent<gridlark::AutoPlayer>();
        player->events = &ui.events();
        player->moves = static_cast<int>(*options.playMoves);
        if (options.lingerSeconds) player->lingerSeconds = static_cast<double>(*options.lingerSeconds);
    }
    Renderer* renderer = window ? window->renderer() : offscreen.get();
    // An open-ended run draws frames at the frame rate while there is work and sleeps until input or
    // the next due work in between.
    HeadlessSleeper sleeper;
    if (!window) MainThreadQueue::Shared().SetWaker([&sleeper] { sleeper.Wake(); });
    FrameLoop loop(engine, [&](double seconds) {
        if (window) {
            window->Wait(seconds);
        } else {
            sleeper.Wait(seconds);
        }
    });
    const uint32_t frameMs = 1000 / static_cast<uint32_t>(engine.targetFrameRate);
    for (long frame = 0; !gridlark::QuitRequest::ShouldStop(engine); ++frame) {
        if (options.frames && frame >= *options.frames) break;
        if (!options.frames) {
            loop.RunFrame();
        } else {
            // A run with a frame budget steps its fixed frames as fast as it can (scripts, CI), or at
            // 60 fps in a window.
            const uint64_t start = SDL_GetTicks64();
            engine.Frame();
            const uint64_t spent = SDL_GetTicks64() - start;
            if (window && spent < frameMs) SDL_Delay(static_cast<uint32_t>(frameMs - spent));
        }
        launch.AfterFrame(engine.scenes(), ui, renderer);
    }
    // Quitting goes through the background first, so whatever a pause saves is saved; then the teardown
    // gets what is left of the quit's time.
    const auto quitStart = std::chrono::steady_clock::now();
    gridlark::QuitRequest::Save(engine);
    if (engine.QuitRequested()) gridlark::QuitRequest::LeaveWithin(quitStart, 0);
    if (options.screenshot) {
        engine.MarkDirty();
        engine.Frame();
        auto* target = static_cast<OffscreenRenderer*>(offscreen.get());
        if (!target->SavePng(*options.screenshot)) return 1;
        Log::Infof("[App] Screenshot written to {}", *options.screenshot);
    }
    return 0;
}
