// crash-test: kills a game's stores with SIGKILL at random moments while they save, and checks that
// the next start finds every store as before the interrupted save or as after it, and every request
// that was confirmed queued still queued. Prints its seed first and its figures last; exits non-zero
// when any check failed.
//
//   crash-test [--kills N] [--seed S] [--folder DIR]
#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "CrashChild.h"

namespace {

using namespace gridlark::crashtest;
using Clock = std::chrono::steady_clock;

// Every this many kills the data folder starts afresh, so that the queue's file stays small.
constexpr int kKillsPerFolder = 25;
// Every this many kills a second player starts on the folder while the first owns it.
constexpr int kSecondOwnerEvery = 10;

std::string g_self;

struct Child {
    pid_t pid = -1;
    int fd = -1;  // the read end of its report pipe (or of its output)
};

Child Spawn(const std::vector<std::string>& p_args, bool p_reportOnStdout) {
    int fds[2];
    if (::pipe(fds) != 0) std::exit(2);
    Child child{::fork(), fds[0]};
    if (child.pid == 0) {
        ::close(fds[0]);
        if (p_reportOnStdout) ::dup2(fds[1], STDOUT_FILENO);
        std::vector<std::string> args = p_args;
        if (!p_reportOnStdout) args.push_back(std::to_string(fds[1]));
        std::vector<char*> argv{g_self.data()};
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        ::execv(g_self.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    return child;
}

// Reads what arrives until the deadline (without one: until something arrived) or the end; complete
// lines go to o_lines. False at the end.
bool ReadLines(int p_fd, std::string& io_partial, std::vector<std::string>& o_lines,
               std::optional<Clock::time_point> p_deadline) {
    while (true) {
        int timeout = -1;
        if (p_deadline) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(*p_deadline - Clock::now());
            if (left.count() <= 0) return true;
            timeout = static_cast<int>(left.count());
        }
        pollfd poll{p_fd, POLLIN, 0};
        if (::poll(&poll, 1, timeout) == 0) return true;
        char buffer[4096];
        const ssize_t n = ::read(p_fd, buffer, sizeof(buffer));
        if (n <= 0) return false;
        io_partial.append(buffer, static_cast<size_t>(n));
        for (size_t end; (end = io_partial.find('\n')) != std::string::npos; io_partial.erase(0, end + 1))
            o_lines.push_back(io_partial.substr(0, end));
        if (!p_deadline) return true;
    }
}

void ReadToEnd(int p_fd, std::string& io_partial, std::vector<std::string>& o_lines) {
    while (ReadLines(p_fd, io_partial, o_lines, std::nullopt)) {
    }
}

int Wait(pid_t p_pid) {
    int status = 0;
    ::waitpid(p_pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What the players of one folder have confirmed so far.
struct Confirmed {
    std::map<std::string, std::string> files;  // name -> hash
    std::set<std::string> queued;
    int wins = 0;
};

struct Figures {
    int kills = 0, corrupt = 0, lost = 0, wrongFiles = 0, winsWrong = 0, startsUnreported = 0,
        secondOwners = 0, refused = 0;
};

// Takes in a player's report; true when a step was under way at the kill (begun, not ended).
bool TakeReport(const std::vector<std::string>& p_lines, Confirmed& io_confirmed) {
    bool inStep = false;
    Confirmed step = io_confirmed;
    for (const std::string& line : p_lines) {
        std::istringstream in(line);
        std::string kind, a, b;
        in >> kind >> a >> b;
        if (kind == "begin") {
            inStep = true;
            step = io_confirmed;
        } else if (kind == "file") {
            step.files[a] = b;
        } else if (kind == "queued") {
            step.queued.insert(a);
        } else if (kind == "win") {
            ++step.wins;
        } else if (kind == "end") {
            inStep = false;
            io_confirmed = step;
        }
    }
    // A request is confirmed queued once its save returned, before its step ends; so is a win.
    if (inStep) {
        io_confirmed.queued = step.queued;
        io_confirmed.wins = step.wins;
    }
    return inStep;
}

// A win under way at the kill that the next start found landed counts as confirmed from then on: the
// start made it the disk's (the player is killed before it reports the win, once its saves landed).
void Check(const std::filesystem::path& p_folder, bool p_inStep, Confirmed& io_confirmed,
           Figures& io_figures) {
    Child checker = Spawn({"--check", p_folder.string()}, true);
    std::string partial;
    std::vector<std::string> lines;
    ReadToEnd(checker.fd, partial, lines);
    ::close(checker.fd);
    if (const int status = Wait(checker.pid); status != 0) {
        fmt::print("crash-test: the start after kill {} ended with status {}\n", io_figures.kills, status);
        ++io_figures.corrupt;
        return;
    }
    std::map<std::string, std::string> files;
    std::set<std::string> queued;
    int wins = 0, reportedWins = 0;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        std::string kind, a, b;
        in >> kind >> a >> b;
        if (kind == "file") files[a] = b;
        if (kind == "queued") queued.insert(a);
        if (kind == "wins") wins = std::stoi(a);
        if (kind == "reportedWins") reportedWins = std::stoi(a);
        if (kind == "starts" && a != b) {
            ++io_figures.startsUnreported;
            fmt::print("crash-test: kill {}: {} boards started, {} level_start reports\n", io_figures.kills,
                       a, b);
        }
        if (kind == "unreadable") {
            ++io_figures.corrupt;
            fmt::print("crash-test: kill {}: {}\n", io_figures.kills, line);
        }
    }
    for (const auto& [name, hash] : io_confirmed.files) {
        const auto found = files.find(name);
        if (found == files.end() || (!p_inStep && found->second != hash)) {
            ++io_figures.wrongFiles;
            fmt::print("crash-test: kill {}: {} is {}\n", io_figures.kills, name,
                       found == files.end() ? "missing" : "neither as before nor as after its save");
        }
    }
    for (const std::string& request : io_confirmed.queued)
        if (!queued.contains(request)) ++io_figures.lost;
    // A win under way at the kill counts once or not at all; any other counts exactly; each has its report.
    const bool landedUnderWay = p_inStep && wins == io_confirmed.wins + 1;
    if ((wins != io_confirmed.wins && !landedUnderWay) || wins != reportedWins) {
        ++io_figures.winsWrong;
        fmt::print("crash-test: kill {}: {} wins on the disk, {} confirmed, {} reported\n", io_figures.kills,
                   wins, io_confirmed.wins, reportedWins);
    }
    if (landedUnderWay) io_confirmed.wins = wins;
}

// Runs one player on the folder and kills it at a random moment after its start.
void KillOnce(const std::filesystem::path& p_folder, std::mt19937_64& io_random, Confirmed& io_confirmed,
              Figures& io_figures) {
    Child player = Spawn({"--play", p_folder.string(), std::to_string(io_random())}, false);
    std::string partial;
    std::vector<std::string> lines;
    bool open = true;
    while (open && std::find(lines.begin(), lines.end(), "end") == lines.end())
        open = ReadLines(player.fd, partial, lines, std::nullopt);
    if (open && io_figures.kills % kSecondOwnerEvery == 0) {
        Child second = Spawn({"--play", p_folder.string(), "1"}, false);
        std::string secondPartial;
        std::vector<std::string> secondLines;
        ReadToEnd(second.fd, secondPartial, secondLines);
        ::close(second.fd);
        if (Wait(second.pid) == kFolderInUse) {
            ++io_figures.refused;
        } else {
            ++io_figures.secondOwners;
            fmt::print("crash-test: kill {}: a second player ran on the same folder\n", io_figures.kills);
        }
    }
    const auto delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 60000)(io_random));
    if (open) ReadLines(player.fd, partial, lines, Clock::now() + delay);
    ::kill(player.pid, SIGKILL);
    ReadToEnd(player.fd, partial, lines);  // what it wrote before it died
    ::close(player.fd);
    Wait(player.pid);
    ++io_figures.kills;
    const bool inStep = TakeReport(lines, io_confirmed);
    Check(p_folder, inStep, io_confirmed, io_figures);
}

int RunParent(int p_kills, uint64_t p_seed, std::filesystem::path p_folder) {
    fmt::print("crash-test: seed {}\n", p_seed);
    std::fflush(stdout);
    std::mt19937_64 random(p_seed);
    const bool ownFolder = p_folder.empty();
    if (ownFolder) {
        std::string pattern = (std::filesystem::temp_directory_path() / "gridlark-crash-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return 2;
        p_folder = pattern;
    }
    Figures figures;
    Confirmed confirmed;
    for (int kill = 0; kill < p_kills; ++kill) {
        if (kill % kKillsPerFolder == 0) {
            std::filesystem::remove_all(p_folder / "data");
            confirmed = {};
        }
        KillOnce(p_folder / "data", random, confirmed, figures);
    }
    if (ownFolder) std::filesystem::remove_all(p_folder);
    fmt::print(
        "crash-test: {} kills, {} corrupt stores, {} lost queued requests, {} stores neither before nor "
        "after, "
        "{} wins miscounted, {} board starts without their report, {} of {} second players refused\n",
        figures.kills, figures.corrupt, figures.lost, figures.wrongFiles, figures.winsWrong,
        figures.startsUnreported, figures.refused, figures.refused + figures.secondOwners);
    return figures.corrupt + figures.lost + figures.wrongFiles + figures.winsWrong +
                       figures.startsUnreported + figures.secondOwners ==
                   0
               ? 0
               : 1;
}

}  // namespace

int main(int argc, char** argv) {
    g_self = std::filesystem::canonical("/proc/self/exe").string();
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "--play")
        return RunPlayer(std::string(args[1]), std::stoull(std::string(args[2])),
                         std::stoi(std::string(args[3])));
    if (args.size() == 2 && args[0] == "--check") return RunChecker(std::string(args[1]));
    int kills = 50;
    uint64_t seed = std::random_device{}();
    std::filesystem::path folder;
    for (size_t i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == "--kills") {
            kills = std::atoi(std::string(args[i + 1]).c_str());
        } else if (args[i] == "--seed") {
            seed = std::stoull(std::string(args[i + 1]));
        } else if (args[i] == "--folder") {
            folder = std::string(args[i + 1]);
        } else {
            fmt::print(stderr, "usage: crash-test [--kills N] [--seed S] [--folder DIR]\n");
            return 2;
        }
    }
    if (args.size() % 2 != 0 || kills <= 0) {
        fmt::print(stderr, "usage: crash-test [--kills N] [--seed S] [--folder DIR]\n");
        return 2;
    }
    ::signal(SIGPIPE, SIG_IGN);
    return RunParent(kills, seed, folder);
}
