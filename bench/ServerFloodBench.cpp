// The local game server flooded by hostile clients: 50 frames of 4 MB each (ten connections, five
// frames each), unsigned. Each connection is closed at its first frame, so the server keeps nothing of
// them. The server runs in a child process so that its resident memory is its own: the counters show
// its growth in MB over the flood and the bytes it still holds for connections once they are gone.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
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

double ResidentMegabytes(pid_t p_process) {
    std::ifstream statm("/proc/" + std::to_string(p_process) + "/statm");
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

// The server in a forked child, which reports its port and what it holds (one number per line) on a
// pipe whenever the parent writes a byte to the other pipe.
struct ServerChild {
    pid_t pid = -1;
    int toChild = -1;
    int fromChild = -1;

    explicit ServerChild(const std::string& p_caFile) {
        int ask[2], answer[2];
        if (pipe(ask) != 0 || pipe(answer) != 0) return;
        pid = fork();
        if (pid == 0) {
            close(ask[1]);
            close(answer[0]);
            testserver::GameServerOptions options;
            options.caFile = p_caFile;
            testserver::GameServer server(options);
            server.Start();
            char byte = 0;
            Write(answer[1], server.Port());
            while (read(ask[0], &byte, 1) == 1) Write(answer[1], server.BufferedBytes());
            _exit(0);
        }
        close(ask[0]);
        close(answer[1]);
        toChild = ask[1];
        fromChild = answer[0];
    }
    ~ServerChild() {
        close(toChild);
        close(fromChild);
        if (pid > 0) waitpid(pid, nullptr, 0);
    }
    static void Write(int p_fd, size_t p_value) {
        const std::string line = std::to_string(p_value) + "\n";
        if (write(p_fd, line.data(), line.size()) < 0) _exit(1);
    }
    size_t Read() const {
        std::string line;
        char c = 0;
        while (read(fromChild, &c, 1) == 1 && c != '\n') line += c;
        return line.empty() ? 0 : std::stoul(line);
    }
    size_t Held() const {
        if (write(toChild, "?", 1) != 1) return 0;
        return Read();
    }
};

void BM_FloodOfHugeFrames(benchmark::State& state) {
    platform::Log::SetConsoleEnabled(false);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "gridlark-bench-flood";
    std::filesystem::create_directories(folder);
    const std::string caFile = (folder / "ca.pem").string();
    ServerChild server(caFile);
    const auto port = static_cast<uint16_t>(server.Read());
    const std::string huge = "{\"request\":\"user_reload\",\"x\":\"" + std::string(4 << 20, 'a') + "\"}";
    const double before = ResidentMegabytes(server.pid);
    for (auto _ : state) {
        for (int connection = 0; connection < 10; ++connection) {
            bool opened = false, ended = false;
            platform::WebSocketHandlers handlers{
                [&](platform::SocketId) { opened = true; }, [](platform::SocketId, const std::string&) {},
                [&](platform::SocketId, uint16_t, const std::string&) { ended = true; },
                [&](platform::SocketId, const std::string&) { ended = true; }};
            platform::WebSocketOptions socketOptions;
            socketOptions.caFile = caFile;
            platform::WebSocketClient client(handlers, socketOptions);
            client.Connect("localhost", port);
            PumpUntil([&] { return opened || ended; });
            for (int frame = 0; frame < 5 && !ended; ++frame) client.SendText(huge);
            PumpUntil([&] { return ended; });
        }
    }
    PumpUntil([&] { return server.Held() == 0; });
    state.counters["server_rss_growth_mb"] = ResidentMegabytes(server.pid) - before;
    state.counters["server_held_bytes"] = static_cast<double>(server.Held());
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FloodOfHugeFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
