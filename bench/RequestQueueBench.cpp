// Enqueuing one request, and acknowledging one, with 5,000 requests already waiting in the encrypted
// offline queue: the request is built and signed, appended, and the change saved synchronously, as every
// send does; each reports the bytes the process wrote per change (its log's appends, and the rewrites
// of the log when it has outgrown what it holds). And the replay of 1,000 waiting requests to the
// in-process test server on the loopback address.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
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

// The bytes this process has handed to write calls so far (the kernel's count).
uint64_t BytesWritten() {
    std::ifstream io("/proc/self/io");
    std::string key;
    uint64_t value = 0;
    while (io >> key >> value)
        if (key == "wchar:") return value;
    return 0;
}

// Counts the bytes written per change over the benchmark's changes.
class WrittenPerChange {
  public:
    explicit WrittenPerChange(benchmark::State& p_state) : _state(p_state), _start(BytesWritten()) {}
    ~WrittenPerChange() {
        _state.counters["bytes_written_per_change"] =
            static_cast<double>(BytesWritten() - _start) / static_cast<double>(_state.iterations());
    }
    WrittenPerChange(const WrittenPerChange&) = delete;
    WrittenPerChange& operator=(const WrittenPerChange&) = delete;

  private:
    benchmark::State& _state;
    uint64_t _start;
};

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
    {
        const WrittenPerChange written(state);
        for (auto _ : state)
            f.queue->QueueRequest(WssRequest(E_WssEndPoint::level_complete, LevelComplete(1)));
    }
    state.counters["file_bytes"] =
        static_cast<double>(std::filesystem::file_size(DataManager::StoreFilePath("OfflineRequestsQueueSO")));
    list.resize(static_cast<size_t>(waiting));
    list.insert(list.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
    f.queue->SaveData();
}
BENCHMARK(BM_EnqueueWithWaiting)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// One acknowledgement (a request marked processed and saved) with 5,000 requests waiting.
void BM_AcknowledgeWithWaiting(benchmark::State& state) {
    Fixture& f = Shared();
    std::vector<WssRequest>& list = f.queue->requestList;
    size_t next = 0;
    {
        const WrittenPerChange written(state);
        for (auto _ : state) {
            if (next == list.size()) {
                state.PauseTiming();
                for (WssRequest& request : list) request.isProcessed = false;
                f.queue->SaveData();
                next = 0;
                state.ResumeTiming();
            }
            f.queue->ProcessRequest(list[next++].requestId);
        }
    }
    for (WssRequest& request : list) request.isProcessed = false;
    f.queue->SaveData();
}
BENCHMARK(BM_AcknowledgeWithWaiting)->Unit(benchmark::kMicrosecond);

// The parts of a rewrite of the log: the save of the whole queue, the queue's JSON text built anew from
// its fields, its encryption, and the file write.
void BM_QueueSave(benchmark::State& state) {
    Fixture& f = Shared();
    std::vector<WssRequest>& list = f.queue->requestList;
    for (auto _ : state) {
        std::swap(list[0], list[1]);  // a change no log record tells: the log is rewritten whole
        f.queue->SaveData();
    }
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
