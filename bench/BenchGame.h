#pragma once
// The game as it ships, built headless for a benchmark at 1080 x 1920 from its first scene to the started
// dashboard (drawn off screen, or not drawn), and the CPU time of its frames against a budget.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "app/GameApp.h"
#include "foundation/AppSettings.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Random.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"

namespace gridlark::bench {

struct BenchGame {
    platform::Engine engine{std::make_unique<platform::ManualClock>()};
    std::unique_ptr<platform::Renderer> renderer;
    std::unique_ptr<platform::UiSystem> ui;

    explicit BenchGame(bool p_draw, E_GameEnvironment p_environment = E_GameEnvironment::Development) {
        if (p_draw) {
            renderer = std::make_unique<platform::OffscreenRenderer>(1080, 1920);
        } else {
            renderer = std::make_unique<platform::NullRenderer>(1080, 1920);
        }
        ui = std::make_unique<platform::UiSystem>(engine, renderer.get());
        platform::Random::Seed(7);  // every run draws the same boards, reveals and messages
        AppSettings::SetEnvironment(p_environment);
        BuildGame(engine.scenes(), {.audio = std::make_shared<platform::SilentAudioBackend>()});
        engine.scenes().LoadScene("Scene_Init");
        for (int i = 0; i < 600 && engine.scenes().ActiveSceneName() != "Scene_Dashboard"; ++i)
            engine.Frame();
        engine.RunFrames(2);
    }
    ~BenchGame() {
        ui.reset();
        platform::EventBase::ResetAll();
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // The share of the screen the last frame redrew: none when it drew nothing.
    double RedrawnShare() {
        const int64_t drawn = renderer->renderedFrames();
        if (drawn == _drawnFrames) return 0.0;
        _drawnFrames = drawn;
        // Laid out only, nothing is drawn.
        const auto* offscreen = dynamic_cast<const platform::OffscreenRenderer*>(renderer.get());
        if (!offscreen) return 0.0;
        const auto& changes = offscreen->lastChanges();
        return changes.unchanged() ? 0.0 : double(changes.area()) / (1080.0 * 1920.0);
    }

  private:
    int64_t _drawnFrames = 0;
};

// Frame times of one benchmark, with the share of the screen each frame redrew.
class FrameTimes {
  public:
    void Time(BenchGame& p_app) { TimeWorstOf(p_app, 1); }
    // One sample: the work (a pushed message, say) together with the frame that shows it.
    void TimeWithFrame(BenchGame& p_app, const std::function<void()>& p_work) {
        _frames.push_back(TimedFrame(p_app, p_work));
        _redrawn += p_app.RedrawnShare();
    }
    // One sample: the slowest of the next frames (the one that draws what changed, when the change shows
    // a frame or two later).
    void TimeWorstOf(BenchGame& p_app, int p_frames) {
        double worst = 0, redrawn = 0;
        for (int i = 0; i < p_frames; ++i) {
            const double spent = TimedFrame(p_app), share = p_app.RedrawnShare();
            if (spent >= worst) worst = spent, redrawn = share;
        }
        _frames.push_back(worst);
        _redrawn += redrawn;
    }
    // One sample: the first of the next frames that redraws anything.
    void TimeNextRedraw(BenchGame& p_app, int p_frames) {
        for (int i = 0; i < p_frames; ++i) {
            const double spent = TimedFrame(p_app);
            if (const double redrawn = p_app.RedrawnShare(); redrawn > 0) {
                _frames.push_back(spent);
                _redrawn += redrawn;
                return;
            }
        }
    }
    // Median and worst frame as counters, the worst (or the median) against its budget in the label.
    void Report(benchmark::State& state, double p_budgetUs, bool p_worstCounts) {
        if (_frames.empty()) return;
        std::sort(_frames.begin(), _frames.end());
        const double median = _frames[_frames.size() / 2], worst = _frames.back();
        state.counters["median_us"] = median;
        state.counters["worst_us"] = worst;
        state.counters["worst_wall_us"] = _worstWall;
        state.counters["redrawn_share"] = _redrawn / double(_frames.size());
        const double measured = p_worstCounts ? worst : median;
        state.SetLabel(fmt::format("{} frame {:.3f} ms: {} the {:g} ms budget; worst wall {:.3f} ms",
                                   p_worstCounts ? "worst" : "median", measured / 1000,
                                   measured <= p_budgetUs ? "within" : "OVER", p_budgetUs / 1000,
                                   _worstWall / 1000));
    }

  private:
    // One frame's CPU time in microseconds. Its wall time, which adds what the frame waited for (a save
    // waits for the disk to take its file), is kept apart.
    double TimedFrame(BenchGame& p_app, const std::function<void()>& p_before = {}) {
        const double cpuBegin = ThreadCpuMicroseconds();
        const auto begin = std::chrono::steady_clock::now();
        if (p_before) p_before();
        p_app.engine.Frame();
        const double wall =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
        _worstWall = std::max(_worstWall, wall);
        return ThreadCpuMicroseconds() - cpuBegin;
    }
    static double ThreadCpuMicroseconds() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
    }

    std::vector<double> _frames;
    double _redrawn = 0;
    double _worstWall = 0;
};

}  // namespace gridlark::bench
