// The local game server flooded by hostile clients: 50 frames of 4 MB each (ten connections, five
// frames each), unsigned. Each connection is closed at its first frame, so the server's resident
// memory grows by no more than a frame limit's worth per connection, and gives nothing back to keep:
// the counters show the growth in MB and the bytes still held for connections once they are gone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "GameServer.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/net/WebSocketClient.h"

namespace {

using namespace gridlark;

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Drains the main-thread queue until p_done or ten seconds passed.
template <class Done>
void PumpUntil(Done p_done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!p_done() && std::chrono::steady_clock::now() < deadline) {
        platform::MainThreadQueue::Shared().Drain();
        std::this_thread::yield();
    }
}

void BM_FloodOfHugeFrames(benchmark::State& state) {
    platform::Log::SetConsoleEnabled(false);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "gridlark-bench-flood";
    std::filesystem::create_directories(folder);
    testserver::GameServerOptions options;
    options.caFile = (folder / "ca.pem").string();
    testserver::GameServer server(options);
    server.Start();
    const std::string huge = "{\"request\":\"user_reload\",\"x\":\"" + std::string(4 << 20, 'a') + "\"}";
    const double before = ResidentMegabytes();
    for (auto _ : state) {
        for (int connection = 0; connection < 10; ++connection) {
            bool opened = false, ended = false;
            platform::WebSocketHandlers handlers{
                [&](platform::SocketId) { opened = true; }, [](platform::SocketId, const std::string&) {},
                [&](platform::SocketId, uint16_t, const std::string&) { ended = true; },
                [&](platform::SocketId, const std::string&) { ended = true; }};
            platform::WebSocketOptions socketOptions;
            socketOptions.caFile = server.CaFile();
            platform::WebSocketClient client(handlers, socketOptions);
            client.Connect("localhost", server.Port());
            PumpUntil([&] { return opened || ended; });
            for (int frame = 0; frame < 5 && !ended; ++frame) client.SendText(huge);
            PumpUntil([&] { return ended; });
        }
    }
    PumpUntil([&] { return server.OpenConnections() == 0; });
    state.counters["rss_growth_mb"] = ResidentMegabytes() - before;
    state.counters["held_bytes"] = static_cast<double>(server.BufferedBytes());
    server.Stop();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FloodOfHugeFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
