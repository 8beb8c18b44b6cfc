// gridlark-testserver as a program: its options, its script file, and that it never outlives its owner.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <cstdlib>
#include <fstream>
#include <regex>

#include "NetTestKit.h"

// The environment of this process, handed on to the started program. POSIX leaves its declaration
// to the program that uses it.
extern char** environ;

namespace gridlark::platform {
namespace {

using namespace nettest;

// The path lies under the folder named by GRIDLARK_TEST_BIN, or under the current directory when
// that is not set.
std::string ServerProgram() {
    const char* bin = std::getenv("GRIDLARK_TEST_BIN");
    return std::string(bin != nullptr ? bin : ".") + "/tests/testserver/gridlark-testserver";
}

// A started program with its standard output on a pipe.
class Child {
  public:
    explicit Child(const std::vector<std::string>& p_argv) {
        int fds[2];
        // With O_CLOEXEC both pipe ends close in the started program. The copy that dup2 makes on
        // standard output does not inherit the flag and stays open there.
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        // The pointers refer to the strings in p_argv, which live until the constructor returns,
        // so they are valid during the spawn. The closing null pointer marks the end of the list.
        std::vector<char*> argv;
        for (const std::string& arg : p_argv) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        // The program is started by its path without a search of PATH. On failure the pid is set
        // back to -1, so the destructor does not signal some arbitrary process.
        if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent must give up its copy of the write end, or read would never report end of
        // file after the program has ended.
        close(fds[1]);
        _out = fds[0];
    }
    ~Child() {
        // A process already reaped by WaitExit is skipped, because its pid may by now belong to
        // another process. Otherwise it is killed and reaped, so a failed test leaves no server or
        // zombie behind.
        if (_pid > 0 && !_reaped) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
        if (_out >= 0) close(_out);
    }

    pid_t Pid() const { return _pid; }

    // The first line written, read with a bounded wait.
    std::string FirstLine() {
        std::string line;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd ready{_out, POLLIN, 0};
            // Waits in steps of 100 ms so that the deadline is checked again even when the program
            // writes nothing.
            if (poll(&ready, 1, 100) <= 0) continue;
            char buffer[256];
            ssize_t n = read(_out, buffer, sizeof buffer);
            // End of file or a read error ends the loop early; what has arrived so far is
            // returned.
            if (n <= 0) break;
            line.append(buffer, static_cast<size_t>(n));
        }
        // Without a newline find gives npos and the whole text is returned. Bytes read after the
        // newline are dropped, so a second call would not see them.
        return line.substr(0, line.find('\n'));
    }

    // The exit status, waiting at most 20 seconds; -1 when it did not end.
    int WaitExit() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            if (waitpid(_pid, &status, WNOHANG) == _pid) {
                _reaped = true;
                // Death by a signal is reported as 128 plus its number, as shells do: SIGKILL
                // gives 137. It cannot be mistaken for an exit with 0 or 2.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            pollfd none{-1, 0, 0};
            // With no descriptors to watch, poll is simply a sleep of 10 ms.
            poll(&none, 0, 10);  // bounded wait for the process to end
        }
        return -1;
    }

  private:
    pid_t _pid = -1;
    int _out = -1;
    bool _reaped = false;
};

uint16_t PortOf(const std::string& p_banner, const char* p_scheme) {
    std::smatch match;
    std::regex pattern(std::string(p_scheme) + "://127\\.0\\.0\\.1:([0-9]+)");
    return std::regex_search(p_banner, match, pattern) ? static_cast<uint16_t>(std::stoi(match[1])) : 0;
}

// Tries one plain TCP connection, without TLS, and drops it on return. A failure to connect comes
// back as false and does not throw.
bool Accepts(uint16_t p_port) {
    boost::asio::io_context io;
    boost::asio::ip::tcp::socket socket(io);
    boost::system::error_code ec;
    socket.connect({boost::asio::ip::make_address("127.0.0.1"), p_port}, ec);
    return !ec;
}

TEST(TestServerProcess, HelpAndBadOptions) {
    Child help({ServerProgram(), "--help"});
    EXPECT_NE(help.FirstLine().find("usage: gridlark-testserver"), std::string::npos);
    EXPECT_EQ(help.WaitExit(), 0);
    // 99999 is above 65535, the largest port. A bad option ends the program with 2, unlike the 0
    // after the help text.
    Child bad({ServerProgram(), "--port", "99999"});
    EXPECT_EQ(bad.WaitExit(), 2);
    Child badSpan({ServerProgram(), "--clock-offset", "3 days"});
    EXPECT_EQ(badSpan.WaitExit(), 2);
}

// One request on a new connection to the program, and its reply (null when none came).
Json Ask(uint16_t p_port, const std::string& p_caFile, const std::vector<std::string>& p_texts) {
    ReportLog log;
    WebSocketOptions options;
    options.caFile = p_caFile;
    WebSocketClient client(log.Handlers(), options);
    SocketId id = client.Connect("localhost", p_port);
    if (!PumpUntil([&] { return log.Count(Report::E_Kind::Open, id) == 1 || log.Ended(id); })) return Json();
    // The texts are sent without waiting for replies in between, so an authentication and the
    // request that needs it can go together. As many replies as texts are awaited, and the last
    // one is returned.
    for (const std::string& text : p_texts) client.SendText(text);
    if (!PumpUntil([&] { return log.Messages().size() == p_texts.size() || log.Ended(id); })) return Json();
    return log.Messages().size() == p_texts.size() ? Json::parse(log.Messages().back()) : Json();
}

// What the server acknowledged is in its database file even when it is killed at once after.
TEST(TestServerProcess, AKilledServerKeepsWhatItAcknowledgedInItsDatabase) {
    TempFolder folder;
    // Both starts use the same list, hence the same certificate file and database. Port 0 lets the
    // system choose a free port, which is why the real one is read from the first line.
    const std::vector<std::string> start = {ServerProgram(),
                                            "--port",
                                            "0",
                                            "--http-port",
                                            "0",
                                            "--https-port",
                                            "0",
                                            "--ca",
                                            folder.File("ca.pem"),
                                            "--db",
                                            folder.File("world.db"),
                                            "--clock-offset",
                                            "-2d"};
    // Declared outside the block because the second server is asked with the credentials that the
    // first one issued.
    Json keys;
    {
        Child server(start);
        const std::string banner = server.FirstLine();
        EXPECT_NE(banner.find("world " + folder.File("world.db")), std::string::npos) << banner;
        // Two days back: 2 x 86400 = 172800 seconds, with the minus sign kept.
        EXPECT_NE(banner.find("clock offset -172800s"), std::string::npos) << banner;
        const uint16_t port = PortOf(banner, "wss");
        Json registered =
            Ask(port, folder.File("ca.pem"), {SignedRequest("user_register", RegisterKeys(), "-1")});
        ASSERT_TRUE(registered.contains("access_token")) << registered.dump();
        keys = {{"user_id", registered["user_id"]},
                {"access_token", registered["access_token"]},
                {"app_version", "1"}};
        Json freeCoins =
            Ask(port, folder.File("ca.pem"),
                {SignedRequest("user_auth", keys, "-1"), SignedRequest("free_coins", Json::object(), "1")});
        ASSERT_EQ(freeCoins["response"], "free_coins");
        // SIGKILL cannot be caught, so no shutdown code gets to write anything. Ask has already
        // received the reply, so the coins were acknowledged by now.
        kill(server.Pid(), SIGKILL);
        // Waits until the first server is really gone before another opens the same database.
        server.WaitExit();
    }
    Child server(start);
    const uint16_t port = PortOf(server.FirstLine(), "wss");
    Json reload =
        Ask(port, folder.File("ca.pem"),
            {SignedRequest("user_auth", keys, "-1"), SignedRequest("user_reload", Json::object(), "2")});
    // 1000 coins at the start plus the 50 free ones.
    EXPECT_EQ(reload["coins"], 1050) << reload.dump();
}

TEST(TestServerProcess, ServesWithItsScriptAndStopsOnSigterm) {
    TempFolder folder;
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the server starts. 777 differs from the 1000 coins of a new account, so the value can
    // be traced to the script.
    std::ofstream(folder.File("script.json"))
        << R"({"require_auth":false,"replies":[{"end_point":"user_reload","reply":{"coins":777}}]})";
    Child server({ServerProgram(), "--port", "0", "--http-port", "0", "--https-port", "0", "--data",
                  folder.File(""), "--script", folder.File("script.json")});
    std::string banner = server.FirstLine();
    uint16_t port = PortOf(banner, "wss");
    ASSERT_NE(port, 0) << banner;

    ReportLog log;
    WebSocketOptions options;
    options.caFile = folder.File("testserver-ca.pem");
    WebSocketClient client(log.Handlers(), options);
    SocketId id = client.Connect("localhost", port);
    ASSERT_TRUE(PumpUntil([&] { return log.Count(Report::E_Kind::Open, id) == 1 || log.Ended(id); }));
    // No authentication comes first, because the script switches that requirement off.
    client.SendText(SignedRequest("user_reload", Json::object(), "1"));
    ASSERT_TRUE(PumpUntil([&] { return !log.Messages().empty() || log.Ended(id); }));
    ASSERT_FALSE(log.Messages().empty()) << log.reports.back().text;
    EXPECT_EQ(Json::parse(log.Messages()[0])["coins"], 777);

    kill(server.Pid(), SIGTERM);
    // Exit status 0 shows that the server handled the signal and ended by itself; dying from
    // SIGTERM would give 128 + 15 = 143.
    EXPECT_EQ(server.WaitExit(), 0);
}

TEST(TestServerProcess, EndsWhenTheProcessThatStartedItEnds) {
    // A shell owns the server; killing the shell must take the server down with it.
    Child owner({"/bin/sh", "-c", "\"$0\" \"$@\" & wait", ServerProgram(), "--port", "0", "--http-port", "0",
                 "--https-port", "0", "--ca", "/dev/null"});
    // The server inherits the shell's standard output, so its first line arrives through the
    // shell's pipe. Pid() is the shell's, since the server runs in the background under it.
    uint16_t port = PortOf(owner.FirstLine(), "wss");
    ASSERT_NE(port, 0);
    ASSERT_TRUE(Accepts(port));
    // The signal goes to the shell alone; the server has to notice by itself that its parent is
    // gone.
    kill(owner.Pid(), SIGKILL);
    owner.WaitExit();
    // The server ends some time after the shell, so the port is tried again until it refuses or 20
    // seconds are over.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Accepts(port) && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    EXPECT_FALSE(Accepts(port));
}

}  // namespace
}  // namespace gridlark::platform
