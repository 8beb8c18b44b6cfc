// The two events' long views in the game as it ships, headless at 1080 x 1920 (offline: their requests
// wait in the queue): building a new roadmap path (120 rows and more with two games a day) and the batch
// of levels added near its end, drawing a win-streak tower of height 100, and the frames of the roadmap
// path and of the tower while they scroll from end to end, drawn off screen (budget: the worst frame
// under 4 ms of CPU time). Run from the release build.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>

#include "BenchDataFolder.h"
#include "BenchGame.h"
#include "board/WinStreakEventScreenController.h"
#include "events/RoadmapEventsSO.h"
#include "events/RoadmapLevelsSO.h"
#include "events/WinStreakEventSO.h"
#include "foundation/DataManager.h"
#include "foundation/ScreensManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/JsonFields.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/ScrollRect.h"

namespace {

using namespace gridlark;
using namespace gridlark::platform;

const bench::BenchDataFolder g_folder;
constexpr double kFrameBudgetUs = 4000;
constexpr int kTowerHeight = 100;

// The game with a roadmap event running for a day.
struct App : bench::BenchGame {
    explicit App(bool p_draw) : BenchGame(p_draw) {
        DataManager::RoadmapEvents()->UpdateUserReloadData(
            {{"event_week", "2026.15"}, {"event_starts", 0}, {"event_ends", 86400}});
    }
};

// A tower of the height with a gift on every fifth level.
Json Tower(int p_height) {
    Json gifts = Json::array();
    for (int level = 5; level <= p_height; level += 5)
        gifts.push_back({{"position", level}, {"rewards", {{{"item", "coins"}, {"amount", 10 * level}}}}});
    return {{"tree_height", p_height}, {"rewards", gifts}, {"claimed", Json::array()}};
}

void BM_BuildTheNewEventsPath(benchmark::State& p_state) {
    App app(false);
    for (auto _ : p_state) DataManager::RoadmapLevels()->CreateEventLevels();
    p_state.counters["rows"] = static_cast<double>(DataManager::RoadmapLevels()->RoadmapLevels().size());
}
BENCHMARK(BM_BuildTheNewEventsPath)->Unit(benchmark::kMicrosecond);

// The level won 12 rows before the path's end, which adds the next batch of levels (and saves).
void BM_ExtendThePathNearItsEnd(benchmark::State& p_state) {
    App app(false);
    RoadmapLevelsSO& levels = *DataManager::RoadmapLevels();
    size_t added = 0;
    for (auto _ : p_state) {
        p_state.PauseTiming();
        levels.CreateEventLevels();
        // Taken chests leave the path, so its length is asked anew at every step.
        const auto rowsLeft = [&levels] {
            return static_cast<int32_t>(levels.RoadmapLevels().size()) - levels.LastCompleteIndex();
        };
        while (rowsLeft() > RoadmapLevelsSO::INFINITE_LEVELS_THRESHOLD + 1) levels.CompleteLevel();
        const size_t rows = levels.RoadmapLevels().size();
        p_state.ResumeTiming();
        levels.CompleteLevel();
        added = levels.RoadmapLevels().size() - rows;
    }
    p_state.counters["rows_added"] = static_cast<double>(added);
}
BENCHMARK(BM_ExtendThePathNearItsEnd)->Unit(benchmark::kMicrosecond)->Iterations(20);

void BM_DrawATowerOf100(benchmark::State& p_state) {
    App app(false);
    const Json tower = Tower(kTowerHeight);
    for (auto _ : p_state) DataManager::WinStreakEvent()->ProcessEventData(tower);
    p_state.counters["levels"] = static_cast<double>(DataManager::WinStreakEvent()->TowerLevels().size());
}
BENCHMARK(BM_DrawATowerOf100)->Unit(benchmark::kMicrosecond);

// Frames while a scroll view moves from one end to the other in even steps, one step a frame.
void TimeScrollFrames(App& p_app, bench::FrameTimes& p_times, int p_steps,
                      const std::function<void(float)>& p_scrollTo) {
    for (int step = 0; step <= p_steps; ++step) {
        p_scrollTo(static_cast<float>(step) / static_cast<float>(p_steps));
        p_times.Time(p_app);
    }
}

void BM_RoadmapPathScrollFrames(benchmark::State& p_state) {
    App app(true);
    DataManager::RoadmapLevels()->CreateEventLevels();
    bench::FrameTimes times;
    for (auto _ : p_state) {
        p_state.PauseTiming();
        ScreensManager::Instance->ShowScreen(E_ScreenName::RoadmapEvent);
        app.engine.RunFrames(120);
        auto* list = app.engine.scenes()
                         .Find("MasterCanvas/SafeArea/Screens/RoadmapEventScreen/Content/Path")
                         ->GetComponent<RecyclingList>();
        const float end = list->ScrollSize();
        p_state.counters["path_units"] = end;
        p_state.ResumeTiming();
        // From the player's place at the bottom up to the top, 40 units a frame.
        const int steps = static_cast<int>(end / 40);
        TimeScrollFrames(app, times, steps,
                         [list, end](float p_share) { list->SetScrollPosition(end * (1 - p_share)); });
        p_state.PauseTiming();
        ScreensManager::Instance->CloseAllScreens();
        app.engine.RunFrames(60);
        p_state.ResumeTiming();
    }
    times.Report(p_state, kFrameBudgetUs, true);
}
BENCHMARK(BM_RoadmapPathScrollFrames)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_TowerOf100ScrollFrames(benchmark::State& p_state) {
    App app(true);
    WinStreakEventSO& event = *DataManager::WinStreakEvent();
    event.ProcessEventData(Tower(kTowerHeight));
    bench::FrameTimes times;
    for (auto _ : p_state) {
        p_state.PauseTiming();
        ScreensManager::Instance->ShowScreen(E_ScreenName::WinStreakEvent);
        auto* tower =
            ScreensManager::Instance->GetScreen<WinStreakEventScreenController>(E_ScreenName::WinStreakEvent);
        // The reply's wait runs out offline and the tower is drawn; its introduction plays once.
        for (int i = 0; i < 1200 && (!tower->HasDrawnTower() || tower->IsPlayingBehaviour()); ++i)
            app.engine.Frame();
        app.engine.RunFrames(30);
        ScrollRect* scroll = tower->towerScrollRect;
        p_state.counters["tower_units"] = tower->TowerGeneratedHeight();
        p_state.ResumeTiming();
        const int steps = static_cast<int>(tower->TowerGeneratedHeight() / 40);
        TimeScrollFrames(app, times, steps,
                         [scroll](float p_share) { scroll->SetVerticalNormalizedPosition(p_share); });
        p_state.PauseTiming();
        ScreensManager::Instance->CloseAllScreens();
        app.engine.RunFrames(60);
        p_state.ResumeTiming();
    }
    times.Report(p_state, kFrameBudgetUs, true);
}
BENCHMARK(BM_TowerOf100ScrollFrames)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
