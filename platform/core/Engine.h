#pragma once
// The running engine: clock, scene tree, scheduler and tweens, and the frame loop that drives them.
// One engine is current at a time (the game's, or a test's).
#include <functional>
#include <memory>

#include "platform/core/Clock.h"
#include "platform/core/DataAsset.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Tweens.h"

namespace gridlark::platform {

class Engine {
  public:
    explicit Engine(std::unique_ptr<Clock> clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    Clock& clock() { return *_clock; }
    SceneManager& scenes() { return *_scenes; }
    Scheduler& scheduler() { return *_scheduler; }
    Tweens& tweens() { return *_tweens; }
    AssetStore& assets() { return _assets; }

    // One frame: input -> Update -> routines -> tweens -> LateUpdate -> end-of-frame waits -> layout
    // -> render (only when something changed) -> deferred destroys and scene loads.
    void Frame();
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    // The layers above the core plug their frame phases in here.
    void SetInputPhase(std::function<void()> phase) { _input = std::move(phase); }
    void SetLayoutPhase(std::function<void()> phase) { _layout = std::move(phase); }
    // The render phase runs only in frames after MarkDirty.
    void SetRenderPhase(std::function<void()> phase) { _render = std::move(phase); }
    void MarkDirty() { _dirty = true; }
    bool IsDirty() const { return _dirty; }
    int64_t RenderedFrames() const { return _renderedFrames; }
    // Per-frame work is under way (a scroll, particles): the next frame follows at the frame rate.
    // Asked again in every frame that needs one.
    void RequestFrame() { _frameRequested = true; }
    // Real seconds from now until the loop has work: 0 when the next frame should follow at the frame
    // rate, infinity when only input can bring work.
    double SecondsUntilWork();

    // Pause and resume of the whole app (the window minimised or restored, the phone's home key).
    void SetApplicationPaused(bool paused);
    bool IsApplicationPaused() const { return _paused; }

    int targetFrameRate = 60;
    bool neverSleep = false;
    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

  private:
    std::unique_ptr<Clock> _clock;
    std::unique_ptr<SceneManager> _scenes;
    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<Tweens> _tweens;
    AssetStore _assets;  // outlives the scene tree: components may use stores while being destroyed
    std::function<void()> _input, _layout, _render;
    Engine* _previous = nullptr;
    bool _dirty = true;
    bool _frameRequested = false;
    bool _paused = false;
    bool _quitRequested = false;
    int64_t _renderedFrames = 0;
};

// Frame time of the current engine, in the engine's usual shape.
struct Time {
    static float deltaTime() { return Engine::Current().clock().deltaTime(); }
    static float unscaledDeltaTime() { return Engine::Current().clock().unscaledDeltaTime(); }
    static double time() { return Engine::Current().clock().time(); }
    static double unscaledTime() { return Engine::Current().clock().unscaledTime(); }
    static int64_t frameCount() { return Engine::Current().clock().frameCount(); }
    static DateTime UtcNow() { return Engine::Current().clock().UtcNow(); }
    static DateTime Now() { return Engine::Current().clock().Now(); }
};

}  // namespace gridlark::platform
