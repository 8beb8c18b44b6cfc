// The demo board (81 cells, 729 note labels, a number pad and a 1,000-row list) at 1080 x 1920: a frame
// drawn off screen after a change, a recolour and a relayout without drawing, the draw list alone, and
// an idle frame in which nothing changed (budget: under 0.1 ms). Run from the release build.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/DemoScene.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"

namespace {

using namespace gridlark::platform;

struct DemoFixture {
    Engine engine{std::make_unique<ManualClock>()};
    OffscreenRenderer renderer{1080, 1920};
    UiSystem ui{engine, &renderer};
    Image* cell = nullptr;
    DemoFixture() {
        Log::SetConsoleEnabled(false);
        engine.scenes().RegisterScene(gridlark::kDemoSceneName, gridlark::BuildDemoScene);
        engine.scenes().LoadScene(gridlark::kDemoSceneName);
        engine.RunFrames(3);
        cell = engine.scenes().Find("DemoCanvas/BoardCard/Board/Box_0/Cell_0_2")->GetComponent<Image>();
    }
};

void BM_DemoFrameAfterAChange(benchmark::State& state) {
    DemoFixture f;
    bool flip = false;
    for (auto _ : state) {
        f.cell->SetColor((flip = !flip) ? Color::Rgba8(224, 231, 250) : Color::Rgba8(236, 240, 248));
        f.engine.Frame();
    }
    state.counters["commands"] = static_cast<double>(f.ui.lastDrawList().commands.size());
}
BENCHMARK(BM_DemoFrameAfterAChange)->Unit(benchmark::kMillisecond);

// A colour change is only repainted: no layout pass runs (null renderer).
void BM_DemoRecolourWithoutDrawing(benchmark::State& state) {
    DemoFixture f;
    NullRenderer null;
    f.ui.SetRenderer(&null);
    bool flip = false;
    for (auto _ : state) {
        f.cell->SetColor((flip = !flip) ? Color::Rgba8(224, 231, 250) : Color::Rgba8(236, 240, 248));
        f.engine.Frame();
    }
}
BENCHMARK(BM_DemoRecolourWithoutDrawing)->Unit(benchmark::kMicrosecond);

// A move lays every canvas out again and rebuilds the draw order and list (null renderer).
void BM_DemoRelayoutWithoutDrawing(benchmark::State& state) {
    DemoFixture f;
    NullRenderer null;
    f.ui.SetRenderer(&null);
    RectTransform& board = f.cell->gameObject()->parent()->parent()->rectTransform();
    bool flip = false;
    for (auto _ : state) {
        board.SetAnchoredPosition({(flip = !flip) ? 1.0f : 0.0f, 0});
        f.engine.Frame();
    }
}
BENCHMARK(BM_DemoRelayoutWithoutDrawing)->Unit(benchmark::kMicrosecond);

void BM_DemoDrawListOnly(benchmark::State& state) {
    DemoFixture f;
    DrawList list;
    for (auto _ : state) {
        f.ui.BuildDrawList(list);
        benchmark::DoNotOptimize(list.commands.data());
    }
}
BENCHMARK(BM_DemoDrawListOnly)->Unit(benchmark::kMicrosecond);

void BM_DemoIdleFrame(benchmark::State& state) {
    DemoFixture f;
    const int64_t rendered = f.engine.RenderedFrames();
    for (auto _ : state) f.engine.Frame();
    if (f.engine.RenderedFrames() != rendered) state.SkipWithError("an idle frame drew");
}
BENCHMARK(BM_DemoIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
