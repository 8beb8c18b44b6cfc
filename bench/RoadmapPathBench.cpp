// The roadmap path of a new event (120 rows and more with two games a day) in the game as it ships,
// headless at 1080 x 1920: building and saving the path, and opening the roadmap screen on it up to its
// first drawn frame (offline: the event's request waits in the queue). Run from the release build.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchDataFolder.h"
#include "app/GameApp.h"
#include "events/RoadmapEventsSO.h"
#include "events/RoadmapLevelsSO.h"
#include "foundation/AppSettings.h"
#include "foundation/DataManager.h"
#include "foundation/ScreensManager.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Random.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"

namespace {

using namespace gridlark;
using namespace gridlark::platform;

const bench::BenchDataFolder g_folder;

struct App {
    Engine engine{std::make_unique<ManualClock>()};
    std::unique_ptr<Renderer> renderer = std::make_unique<NullRenderer>(1080, 1920);
    std::unique_ptr<UiSystem> ui = std::make_unique<UiSystem>(engine, renderer.get());
    App() {
        Random::Seed(7);
        AppSettings::SetEnvironment(E_GameEnvironment::Development);
        BuildGame(engine.scenes(), {.audio = std::make_shared<SilentAudioBackend>()});
        engine.scenes().LoadScene("Scene_Init");
        for (int i = 0; i < 600 && engine.scenes().ActiveSceneName() != "Scene_Dashboard"; ++i)
            engine.Frame();
        engine.RunFrames(2);
        DataManager::RoadmapEvents()->UpdateUserReloadData(
            {{"event_week", "2026.15"}, {"event_starts", 0}, {"event_ends", 86400}});
    }
    ~App() {
        ui.reset();
        EventBase::ResetAll();
    }
};

void BM_BuildTheNewEventsPath(benchmark::State& p_state) {
    App app;
    for (auto _ : p_state) DataManager::RoadmapLevels()->CreateEventLevels();
    p_state.counters["rows"] = static_cast<double>(DataManager::RoadmapLevels()->RoadmapLevels().size());
}
BENCHMARK(BM_BuildTheNewEventsPath)->Unit(benchmark::kMicrosecond);

void BM_OpenTheRoadmapScreen(benchmark::State& p_state) {
    App app;
    for (auto _ : p_state) {
        ScreensManager::Instance->ShowScreen(E_ScreenName::RoadmapEvent);
        app.engine.Frame();
        p_state.PauseTiming();
        ScreensManager::Instance->CloseAllScreens();
        app.engine.RunFrames(30);
        p_state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenTheRoadmapScreen)->Unit(benchmark::kMillisecond);

}  // namespace
