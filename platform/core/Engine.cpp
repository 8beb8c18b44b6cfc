#include "platform/core/Engine.h"

#include <cassert>
#include <chrono>

#include "platform/core/MainThreadQueue.h"

namespace gridlark::platform {
namespace {
Engine* g_current = nullptr;
// The share of a frame that reports from other threads may take; the rest waits for the next frame.
constexpr double kMainThreadQueueBudget = 0.004;

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Engine::Engine(std::unique_ptr<Clock> clock)
    : _clock(clock ? std::move(clock) : std::make_unique<SystemClock>()) {
    _previous = g_current;
    g_current = this;
    _scenes = std::make_unique<SceneManager>();
    _scheduler = std::make_unique<Scheduler>(*_clock);
    _tweens = std::make_unique<Tweens>();
}

Engine::~Engine() {
    // Objects go first: their OnDestroy may still kill routines and tweens of this engine.
    _scenes->DestroyEverything();
    // Then the routines of the data assets, while the tweens and the assets they may touch still exist.
    _scheduler->KillAll();
    _tweens->KillAll();
    _scheduler.reset();
    _tweens.reset();
    _scenes.reset();
    _assets.Clear();
    g_current = _previous;
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

void Engine::Frame() {
    _clock->BeginFrame();
    _scenes->SetInFrame(true);
    if (_input) _input();
    MainThreadQueue::Shared().Drain(kMainThreadQueueBudget, SteadySeconds);
    _scenes->RunStartsAndUpdates();
    _scheduler->Tick();
    _tweens->Tick(_clock->deltaTime(), _clock->unscaledDeltaTime());
    _scenes->RunLateUpdates();
    _scheduler->TickEndOfFrame();
    if (_layout) _layout();
    if (_dirty && _render) {
        _dirty = false;
        _render();
        ++_renderedFrames;
    }
    _scenes->SetInFrame(false);
    _scenes->EndFrame();
}

void Engine::SetApplicationPaused(bool paused) {
    if (_paused == paused) return;
    _paused = paused;
    _scenes->SendApplicationPause(paused);
}

}  // namespace gridlark::platform
