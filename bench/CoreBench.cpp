// Cost of the engine core's frame: an idle scene tree, running tweens, waiting routines.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace gridlark::platform {
namespace {

class IdleWidget : public Component {
  public:
    void Update() override { benchmark::DoNotOptimize(this); }
};
class PassiveWidget : public Component {};

// 2,000 objects: 8 screens of 5 panels of 10 rows of 4 cells (plus the screens, panels and rows),
// one screen in ten inactive as closed screens are; every row has a widget with an Update, every
// cell a component without one.
std::unique_ptr<Engine> MakeScene() {
    Log::SetConsoleEnabled(false);
    auto engine = std::make_unique<Engine>(std::make_unique<ManualClock>());
    size_t objects = 0;
    while (objects < 2000) {
        auto* screen = GameObject::Create("Screen" + std::to_string(objects));
        ++objects;
        for (int p = 0; p < 5 && objects < 2000; ++p, ++objects) {
            auto* panel = GameObject::Create("Panel", screen);
            panel->AddComponent<IdleWidget>();
            for (int r = 0; r < 10 && objects < 2000; ++r, ++objects) {
                auto* row = GameObject::Create("Row", panel);
                row->AddComponent<IdleWidget>();
                for (int c = 0; c < 4 && objects < 2000; ++c, ++objects) {
                    GameObject::Create("Cell", row)->AddComponent<PassiveWidget>();
                }
            }
        }
        if (engine->scenes().roots().size() % 10 == 3) screen->SetActive(false);
    }
    engine->RunFrames(2);  // Start has run everywhere
    return engine;
}

void BM_IdleFrame2000Objects(benchmark::State& state) {
    auto engine = MakeScene();
    for (auto _ : state) engine->Frame();
    state.counters["objects"] = static_cast<double>(engine->scenes().ObjectCount());
}
BENCHMARK(BM_IdleFrame2000Objects)->Unit(benchmark::kMicrosecond);

void BM_Frame1000Tweens(benchmark::State& state) {
    auto engine = MakeScene();
    std::vector<float> values(1000);
    for (float& v : values) {
        engine->tweens()
            .To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1, 0.5)
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutSine);
    }
    for (auto _ : state) engine->Frame();
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_Frame1000Tweens)->Unit(benchmark::kMicrosecond);

Routine C_Waiting(int index, const bool* flag) {
    for (;;) {
        if (index % 2 == 0) {
            co_await Wait::Seconds(1e9);
        } else {
            co_await Wait::Until([flag] { return *flag; });
        }
    }
}

void BM_Frame1000WaitingRoutines(benchmark::State& state) {
    auto engine = MakeScene();
    auto* owner = GameObject::Create("Owner")->AddComponent<PassiveWidget>();
    static const bool never = false;
    for (int i = 0; i < 1000; ++i) engine->scheduler().Start(owner, C_Waiting(i, &never));
    for (auto _ : state) engine->Frame();
}
BENCHMARK(BM_Frame1000WaitingRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gridlark::platform
