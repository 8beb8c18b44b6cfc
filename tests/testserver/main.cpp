// gridlark-testserver: the local game server, run by hand for local play or by tests as a process.
#include <fmt/format.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <iostream>
#include <string_view>

#include "ClockSpan.h"
#include "GameServer.h"

namespace {

using gridlark::testserver::GameServer;
using gridlark::testserver::GameServerOptions;
using gridlark::testserver::Json;
using gridlark::testserver::ScriptedReply;

// The defaults named here are literals again in Parse, the three ports at its top and the CA path
// at its end, so a change to one needs the same change in the text.
constexpr const char* kUsage = R"(usage: gridlark-testserver [options]
  --port N          WebSocket (wss) port on 127.0.0.1 (default 8443)
  --http-port N     plain HTTP content and probe port (default 8080)
  --https-port N    TLS content and probe port (default 8444)
  --data DIR        content files (json/gridlark/<code>, Event_Roadmap/...); the CA file goes here too
  --ca FILE         where to write the test CA certificate (default DIR/testserver-ca.pem)
  --db FILE         keep the world (accounts, balances, progress, reports) in this SQLite file, created
                    when missing; without it the world is kept in memory and lost at the end
  --clock-offset SPAN
                    run the server's wall clock (event timings, account ages) this far from the system's:
                    a sign, then numbers with the units d, h, m, s ("12h", "3d", "-90m", "1d12h")
  --script FILE     JSON: {"require_auth": bool, "auth": {"update_available", "cmp", "cmp_personalized"},
                    "clock_offset": SPAN,
                    "replies": [{"end_point", "reply" | "error" | "swallow", "delay_ms"}]}
  --lifetime SECS   stop after this many seconds (default: run until SIGTERM)
  --help            this text
The server also stops when the process that started it ends.
)";

// What Parse fills and main uses. The script is only a path here, read once the server object
// exists, and a lifetime of 0 means no limit.
struct CommandLine {
    GameServerOptions options;
    std::string script;
    int lifetimeSeconds = 0;
};

// Accepts a number only when it fills the whole text: "8443x" stops the conversion at the x,
// before the end, and is refused, as are an empty text, a negative number, one above p_max and one
// too large for an int. o_value is written only on success.
bool ParseNumber(std::string_view p_text, int p_max, int& o_value) {
    int value = 0;
    auto [end, error] = std::from_chars(p_text.data(), p_text.data() + p_text.size(), value);
    if (error != std::errc() || end != p_text.data() + p_text.size() || value < 0 || value > p_max)
        return false;
    o_value = value;
    return true;
}

// Returns false for --help as for every mistake, and main tells the two apart. On false o_line may
// be partly filled and must not be used. A flag given twice keeps its last value.
bool Parse(int p_argc, char** p_argv, CommandLine& o_line) {
    o_line.options.port = 8443;
    o_line.options.httpPort = 8080;
    o_line.options.httpsPort = 8444;
    std::string caFile;
    for (int i = 1; i < p_argc; ++i) {
        std::string_view flag = p_argv[i];
        if (flag == "--help") return false;
        // From here on each flag needs a value, so a flag at the very end is refused before p_argv
        // is read past its last argument.
        if (i + 1 >= p_argc) return false;
        std::string_view value = p_argv[++i];
        int number = 0;
        // The number check is part of the condition on purpose: "--port 70000" fails it, matches
        // none of the later flags either and ends in the last else, which refuses the whole line.
        if (flag == "--port" && ParseNumber(value, 65535, number)) {
            o_line.options.port = static_cast<uint16_t>(number);
        } else if (flag == "--http-port" && ParseNumber(value, 65535, number)) {
            o_line.options.httpPort = static_cast<uint16_t>(number);
        } else if (flag == "--https-port" && ParseNumber(value, 65535, number)) {
            o_line.options.httpsPort = static_cast<uint16_t>(number);
        } else if (flag == "--lifetime" && ParseNumber(value, 7 * 24 * 3600, number)) {
            o_line.lifetimeSeconds = number;
        } else if (flag == "--clock-offset") {
            std::optional<std::chrono::seconds> offset = gridlark::testserver::ParseClockSpan(value);
            if (!offset) return false;
            o_line.options.clockOffset = *offset;
        } else if (flag == "--db") {
            o_line.options.databaseFile = value;
        } else if (flag == "--data") {
            o_line.options.dataDir = value;
        } else if (flag == "--ca") {
            caFile = value;
        } else if (flag == "--script") {
            o_line.script = value;
        } else {
            return false;
        }
    }
    // Decided after the loop because --data may come after --ca or not at all. With "--data srv"
    // and no --ca the file is srv/testserver-ca.pem; with neither it goes to the working
    // directory.
    o_line.options.caFile = !caFile.empty()                  ? caFile
                            : o_line.options.dataDir.empty() ? "testserver-ca.pem"
                                                             : o_line.options.dataDir + "/testserver-ca.pem";
    return true;
}

// Puts the script's settings on the server. A value of the wrong type, a bad span or a missing
// end_point throws, which main turns into exit code 1 before the server starts.
void ApplyScript(const Json& p_script, GameServer& io_server) {
    // Each key is looked for before it is read, since operator[] on a const JSON object must not
    // be given a key that is absent.
    if (p_script.contains("require_auth")) io_server.SetRequireAuth(p_script["require_auth"].get<bool>());
    // Runs after the server was built with the command line's offset, so when both are given the
    // script's is the one set last.
    if (p_script.contains("clock_offset")) {
        const std::optional<std::chrono::seconds> offset =
            gridlark::testserver::ParseClockSpan(p_script["clock_offset"].get<std::string>());
        if (!offset) throw std::runtime_error("the script's clock_offset is no span such as \"12h\"");
        io_server.SetClockOffset(*offset);
    }
    if (p_script.contains("auth")) {
        const Json& auth = p_script["auth"];
        // Stays empty when the script has no such key, which keeps "not given" apart from a given
        // 0.
        std::optional<int> personalized;
        if (auth.contains("cmp_personalized")) personalized = auth["cmp_personalized"].get<int>();
        io_server.SetAuthReply(auth.value("update_available", 0), auth.value("cmp", 0), personalized);
    }
    for (const Json& entry : p_script.value("replies", Json::array())) {
        ScriptedReply reply;
        reply.delay = std::chrono::milliseconds(entry.value("delay_ms", 0));
        // The order decides when an entry has several of these keys: an error wins over a swallow,
        // and a swallow over a reply. "swallow": false counts as absent, and an entry with none of
        // them answers with an empty object.
        if (entry.contains("error")) {
            reply.kind = ScriptedReply::E_Kind::Error;
            reply.error = entry["error"].get<std::string>();
        } else if (entry.value("swallow", false)) {
            reply.kind = ScriptedReply::E_Kind::Swallow;
        } else {
            reply.payload = entry.value("reply", Json::object());
        }
        io_server.Script(entry.at("end_point").get<std::string>(), std::move(reply));
    }
}

}  // namespace

// Exit codes: 0 after a normal stop or --help, 2 for a bad command line or a script that is no
// JSON object, 1 when anything throws.
int main(int argc, char** argv) {
    // Read before the death signal is armed, so that the second getppid can show a parent that
    // ended in between; the kernel would send no signal for that one.
    pid_t parent = getppid();
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) return 0;  // the parent ended before the death signal was armed

    CommandLine line;
    if (!Parse(argc, argv, line)) {
        std::cout << kUsage;
        return argc > 1 && std::string_view(argv[1]) == "--help" ? 0 : 2;
    }
    // Block the stop signals before any thread starts so only sigtimedwait below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        GameServer server(line.options);
        if (!line.script.empty()) {
            std::ifstream file(line.script);
            // Parsing without exceptions gives a discarded value for bad text, and a file that
            // cannot be opened reads as empty, so both fail the is_object check below.
            Json script = Json::parse(file, nullptr, false);
            if (!script.is_object()) {
                std::cerr << "gridlark-testserver: the script " << line.script << " is not a JSON object\n";
                return 2;
            }
            // Before Start, so that the first client already meets the scripted replies and
            // settings.
            ApplyScript(script, server);
        }
        server.Start();
        // Flushed at once, because output to a pipe is buffered and a test waiting for this line
        // would not see it.
        std::cout << fmt::format(
                         "gridlark-testserver: wss://127.0.0.1:{} http://127.0.0.1:{} https://127.0.0.1:{} "
                         "CA {} world {} clock offset {}s\n",
                         server.Port(), server.HttpPort(), server.HttpsPort(), server.CaFile(),
                         line.options.databaseFile.empty() ? "in memory" : line.options.databaseFile,
                         server.ClockOffset().count())
                  << std::flush;
        // Without a lifetime the hour is only the length of one wait, after which the loop starts
        // another.
        timespec wait{line.lifetimeSeconds > 0 ? line.lifetimeSeconds : 3600, 0};
        // A stop signal makes the call return its number, which ends the loop. A timeout returns
        // -1: with a lifetime of 30 the second condition is then false and the server stops after
        // one wait, with 0 the loop goes on.
        while (sigtimedwait(&stopSignals, nullptr, &wait) < 0 && line.lifetimeSeconds == 0) {
        }
        server.Stop();
    } catch (const std::exception& e) {
        std::cerr << "gridlark-testserver: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
