// The loading flow's own work, from a new process to an interactive dashboard, with the flow's waits
// (its frames and its second before the dashboard) passed on the manual clock instead of slept:
// - online, a registered player with 100 reports queued while offline: connect, authenticate, replay
//   the queue to the in-process game server on loopback, reload (budget: under 150 ms wall);
// - offline, the backend refusing the connection: the start must not wait on the network (the same
//   budget);
// - offline, the backend's host taking the connection and never answering: the connect step ends within
//   the socket's connect time-out, and the start's own work besides it within the start budget.
// Run from the release build.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchDataFolder.h"
#include "GameServer.h"
#include "app/GameApp.h"
#include "foundation/AppSettings.h"
#include "foundation/DataManager.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/net/WebSocketClient.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"
#include "services/ApiManager.h"
#include "services/LevelStatusAPI.h"
#include "services/OfflineRequestsQueueSO.h"
#include "services/UserAuthRegisterAPI.h"
#include "services/WebSocketsManager.h"
#include "services/WssRequest.h"

namespace {

using namespace gridlark;
using namespace gridlark::platform;

double Ms(std::chrono::steady_clock::time_point p_from, std::chrono::steady_clock::time_point p_to) {
    return std::chrono::duration<double, std::milli>(p_to - p_from).count();
}

constexpr int kQueuedReports = 100;
constexpr double kBudgetMs = 150;

// One process of the game, headless, built by its composition root; each a minute after the last, so
// that no request text repeats an earlier run's.
class Process {
  public:
    explicit Process(int p_run) : _clock(new ManualClock()), _engine(std::unique_ptr<Clock>(_clock)) {
        _clock->SetUtcNow(_clock->UtcNow() + TimeSpan::FromMinutes(p_run));
        _ui = std::make_unique<UiSystem>(_engine, &_renderer);
        BuildGame(_engine.scenes(), {.audio = std::make_shared<SilentAudioBackend>()});
        _engine.scenes().LoadScene("Scene_Init");
    }
    ~Process() {
        WebSocketsManager::Shutdown();
        _ui.reset();
        EventBase::ResetAll();
    }

    // Frames until the dashboard is on and, online, the queue is answered and the player reloaded; false
    // after p_limit of wall time. While the network is awaited frames take no game time, so no time-out
    // can expire; otherwise a wait the flow planned is passed at once.
    bool RunToDashboard(bool p_online, std::chrono::seconds p_limit = std::chrono::seconds(10)) {
        const auto deadline = _created + p_limit;
        while (!Ready(p_online)) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            const bool connecting = WebSocketsManager::WebSocketStatus() == 0;
            if (connecting != _connecting)
                (connecting ? _connectStarted : _connectEnded) = std::chrono::steady_clock::now();
            _connecting = connecting;
            const bool awaitingNetwork = connecting || (WebSocketsManager::IsConnected() && !Reloaded());
            _clock->SetFrameDuration(awaitingNetwork ? 0 : 1.0 / 60);
            if (!awaitingNetwork) _clock->Pass(std::min(_engine.SecondsUntilWork(), 1.0));
            _engine.Frame();
        }
        _engine.RunFrames(2);
        return true;
    }
    // Wall milliseconds of the last connect step, from the frame that saw it start to the one that saw
    // it end.
    double ConnectMs() const { return Ms(_connectStarted, _connectEnded); }
    // Finished games reported while offline, as the game reports them.
    static void QueueReports() {
        for (int i = 0; i < kQueuedReports; ++i) {
            LevelStatusAPI::LevelComplete(E_SudokuType::normal, E_SudokuDifficulty::easy, 300 + i, 120, 1,
                                          DateTime(), 0, "", false);
        }
    }

  private:
    bool Ready(bool p_online) {
        if (_engine.scenes().ActiveSceneName() != "Scene_Dashboard") return false;
        if (!p_online) return true;
        const auto& list = DataManager::OfflineRequestsQueue()->requestList;
        return Reloaded() && std::all_of(list.begin(), list.end(),
                                         [](const WssRequest& p_request) { return p_request.isProcessed; });
    }
    static bool Reloaded() { return ApiManager::UserAuthRegister()->IsPlayerDataUpdated(); }

    const std::chrono::steady_clock::time_point _created = std::chrono::steady_clock::now();
    bool _connecting = false;
    std::chrono::steady_clock::time_point _connectStarted, _connectEnded;
    ManualClock* _clock;
    Engine _engine;
    NullRenderer _renderer{1080, 1920};
    std::unique_ptr<UiSystem> _ui;
};

void Refused() { AppSettings::SetBackend({"127.0.0.1", "", 1, ""}); }

// Times one start as the iteration's time; the worst start is held against the budget.
void TimeStart(benchmark::State& state, bool p_online, int p_run, double& io_worstMs) {
    const auto begin = std::chrono::steady_clock::now();
    Process process(p_run);
    if (!process.RunToDashboard(p_online)) state.SkipWithError("the start did not reach its dashboard");
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    state.SetIterationTime(ms / 1000);
    io_worstMs = std::max(io_worstMs, ms);
}
void ReportAgainstBudget(benchmark::State& state, double p_worstMs) {
    state.counters["worst_ms"] = p_worstMs;
    state.counters["budget_ms"] = kBudgetMs;
    state.counters["within_budget"] = p_worstMs < kBudgetMs ? 1 : 0;
}

void BM_LoadingFlowOnlineWithQueuedReports(benchmark::State& state) {
    const bench::BenchDataFolder folder;
    testserver::GameServerOptions options;
    options.caFile = (folder.path / "testserver-ca.pem").string();
    testserver::GameServer server(options);
    server.Start();
    AppSettings::SetEnvironment(E_GameEnvironment::Development);
    const auto online = [&] { AppSettings::SetBackend({"127.0.0.1", "", server.Port(), options.caFile}); };
    online();
    int run = 0;
    if (!Process(run++).RunToDashboard(true)) state.SkipWithError("the first start did not register");
    double worstMs = 0;
    for (auto _ : state) {
        Refused();
        {
            Process offline(run++);
            offline.RunToDashboard(false);
            Process::QueueReports();
        }
        online();
        TimeStart(state, true, run++, worstMs);
    }
    ReportAgainstBudget(state, worstMs);
    if (!server.Violations().empty()) state.SkipWithError(server.Violations().front().detail.c_str());
    state.counters["received"] = static_cast<double>(server.ReceivedCount());
    server.Stop();
}
BENCHMARK(BM_LoadingFlowOnlineWithQueuedReports)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

void BM_LoadingFlowConnectionRefused(benchmark::State& state) {
    const bench::BenchDataFolder folder;
    AppSettings::SetEnvironment(E_GameEnvironment::Development);
    Refused();
    int run = 0;
    double worstMs = 0;
    for (auto _ : state) TimeStart(state, false, run++, worstMs);
    ReportAgainstBudget(state, worstMs);
}
BENCHMARK(BM_LoadingFlowConnectionRefused)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// A host that takes the connection and never answers: a loopback socket that listens and never accepts,
// so the kernel completes the TCP handshake and the TLS handshake waits for a server that never speaks.
class SilentHost {
  public:
    SilentHost() : _fd(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (_fd < 0 || ::bind(_fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(_fd, 4) != 0 || ::getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        _port = ntohs(address.sin_port);
    }
    ~SilentHost() {
        if (_fd >= 0) ::close(_fd);
    }
    SilentHost(const SilentHost&) = delete;
    SilentHost& operator=(const SilentHost&) = delete;
    // 0 when the socket could not be set up.
    uint16_t Port() const { return _port; }

  private:
    int _fd;
    uint16_t _port = 0;
};

void BM_LoadingFlowHostNeverAnswers(benchmark::State& state) {
    const bench::BenchDataFolder folder;
    AppSettings::SetEnvironment(E_GameEnvironment::Development);
    const SilentHost host;
    if (host.Port() == 0) {
        state.SkipWithError("no listening socket on loopback");
        return;
    }
    AppSettings::SetBackend({"127.0.0.1", "", host.Port(), ""});
    const double timeoutMs = static_cast<double>(WebSocketOptions{}.connectTimeout.count());
    int run = 0;
    double worstConnectMs = 0, worstWorkMs = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        Process process(run++);
        if (!process.RunToDashboard(false, std::chrono::seconds(30)))
            state.SkipWithError("the start did not reach its dashboard");
        const double totalMs = Ms(begin, std::chrono::steady_clock::now());
        state.SetIterationTime(totalMs / 1000);
        worstConnectMs = std::max(worstConnectMs, process.ConnectMs());
        worstWorkMs = std::max(worstWorkMs, totalMs - process.ConnectMs());  // the start's own work
    }
    state.counters["connect_ms"] = worstConnectMs;
    state.counters["connect_timeout_ms"] = timeoutMs;
    // The time-out ends on the socket's thread; its report reaches the flow at the next frame.
    state.counters["connect_within_timeout"] = worstConnectMs < timeoutMs + 50 ? 1 : 0;
    state.counters["start_work_ms"] = worstWorkMs;
    state.counters["budget_ms"] = kBudgetMs;
    state.counters["within_budget"] = worstWorkMs < kBudgetMs ? 1 : 0;
}
BENCHMARK(BM_LoadingFlowHostNeverAnswers)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

}  // namespace
