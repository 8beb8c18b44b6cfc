// Enqueuing one request with 5,000 requests already waiting in the encrypted offline queue: the request
// is built and signed, appended, and the whole queue saved synchronously, as every send does. And the
// replay of 1,000 waiting requests to the in-process test server on the loopback address.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "GameServer.h"
#include "app/DataRegistry.h"
#include "app/RequestHub.h"
#include "foundation/AppSettings.h"
#include "foundation/DataManager.h"
#include "foundation/EncryptionUtility.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "services/ApiManager.h"
#include "services/OfflineRequestsQueueSO.h"
#include "services/WebSocketsManager.h"
#include "services/WssRequest.h"

namespace {

using namespace gridlark;

WssContent LevelComplete(int32_t p_level) {
    return {{"type", std::string("normal")},
            {"difficulty", std::string("expert")},
            {"time", 300 + p_level},
            {"experience", 120},
            {"mistakes", 1},
            {"level", p_level}};
}

struct Fixture {
    std::filesystem::path folder;
    platform::Engine engine;
    OfflineRequestsQueueSO* queue = nullptr;

    Fixture() : folder(std::filesystem::temp_directory_path() / "gridlark-bench-request-queue") {
        std::filesystem::create_directories(folder);
        setenv("GRIDLARK_DATA_DIR", folder.c_str(), 1);
        platform::Log::SetConsoleEnabled(false);
        BuildDataRegistry(E_GameEnvironment::Production);
        engine.Frame();
        queue = DataManager::OfflineRequestsQueue();
        for (int32_t i = 0; i < 5000; ++i)
            queue->requestList.emplace_back(E_WssEndPoint::level_complete, LevelComplete(i));
        queue->SaveData();
    }
    ~Fixture() { std::filesystem::remove_all(folder); }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

// One enqueue (queued, saved, encrypted, written) with the argument's number of requests waiting.
void BM_EnqueueWithWaiting(benchmark::State& state) {
    Fixture& f = Shared();
    std::vector<WssRequest>& list = f.queue->requestList;
    const auto waiting = static_cast<std::ptrdiff_t>(state.range(0));
    std::vector<WssRequest> rest(std::make_move_iterator(list.begin() + waiting),
                                 std::make_move_iterator(list.end()));
    list.resize(static_cast<size_t>(waiting));
    f.queue->SaveData();
    for (auto _ : state) {
        f.queue->QueueRequest(WssRequest(E_WssEndPoint::level_complete, LevelComplete(1)));
        state.PauseTiming();
        list.pop_back();
        state.ResumeTiming();
    }
    state.counters["file_bytes"] =
        static_cast<double>(std::filesystem::file_size(DataManager::StoreFilePath("OfflineRequestsQueueSO")));
    list.insert(list.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
    f.queue->SaveData();
}
BENCHMARK(BM_EnqueueWithWaiting)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The parts of an enqueue: the save of the whole queue, the queue's JSON text built anew from its
// fields, its encryption, and the file write.
void BM_QueueSave(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) f.queue->SaveData();
}
BENCHMARK(BM_QueueSave)->Unit(benchmark::kMillisecond);

void BM_QueueJsonText(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) benchmark::DoNotOptimize(platform::DumpJson(f.queue->ToJson()));
}
BENCHMARK(BM_QueueJsonText)->Unit(benchmark::kMillisecond);

void BM_QueueEncrypt(benchmark::State& state) {
    Fixture& f = Shared();
    const std::string text = platform::DumpJson(f.queue->ToJson());
    for (auto _ : state) benchmark::DoNotOptimize(EncryptionUtility::EncryptString(text));
}
BENCHMARK(BM_QueueEncrypt)->Unit(benchmark::kMillisecond);

void BM_QueueFileWrite(benchmark::State& state) {
    Fixture& f = Shared();
    const std::string text = EncryptionUtility::EncryptString(platform::DumpJson(f.queue->ToJson()));
    for (auto _ : state) platform::AtomicFile::Write(f.folder / "write-test", text);
}
BENCHMARK(BM_QueueFileWrite)->Unit(benchmark::kMillisecond);

// Replay of 1,000 waiting requests over a connected socket until every reply has marked its request: the
// writes, the server's checks and replies on loopback, and one save of the queue for each reply.
struct ReplayFixture {
    testserver::GameServer server;

    ReplayFixture() : server(Options()) {
        Fixture& f = Shared();
        server.SetRequireAuth(false);
        server.Start();
        AppSettings::SetEnvironment(E_GameEnvironment::Development);  // trusts the test server's CA
        AppSettings::SetBackend({"127.0.0.1", "", server.Port(), server.CaFile()});
        BuildRequestHub();
        f.engine.Frame();
    }
    ~ReplayFixture() {
        WebSocketsManager::Shutdown();
        server.Stop();
    }
    static testserver::GameServerOptions Options() {
        testserver::GameServerOptions options;
        options.caFile = (Shared().folder / "testserver-ca.pem").string();
        return options;
    }
    // Frames until p_done holds; false after 60 s.
    bool FramesUntil(const std::function<bool()>& p_done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!p_done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Shared().engine.Frame();
        }
        return true;
    }
};

void BM_ReplayThousandQueued(benchmark::State& state) {
    static ReplayFixture replay;
    OfflineRequestsQueueSO& queue = *Shared().queue;
    const auto allProcessed = [&] {
        return std::all_of(queue.requestList.begin(), queue.requestList.end(),
                           [](const WssRequest& p_request) { return p_request.isProcessed; });
    };
    for (auto _ : state) {
        state.PauseTiming();
        queue.requestList.clear();
        for (int32_t i = 0; i < 1000; ++i)
            queue.requestList.emplace_back(E_WssEndPoint::user_reload, std::nullopt);
        queue.SaveData();
        if (!WebSocketsManager::IsConnected()) {
            WebSocketsManager::ConnectSocket();
            if (!replay.FramesUntil([] { return WebSocketsManager::IsConnected(); }))
                state.SkipWithError("no connection to the test server");
        }
        state.ResumeTiming();
        ApiManager::ResendOfflineQueue();
        if (!replay.FramesUntil(allProcessed)) state.SkipWithError("not every request was answered");
    }
    state.counters["requests"] = 1000;
}
// Last: it empties the queue the benchmarks above share.
BENCHMARK(BM_ReplayThousandQueued)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
