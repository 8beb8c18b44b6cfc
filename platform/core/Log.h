#pragma once
// Plain "[Tag] message" log lines with pluggable sinks (stderr by default; the crash reporter adds one).
// Debug lines are for the developer: the console prints them, sinks get them only when they ask.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace gridlark::platform {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    // A warning written the first time the same line comes in a run (what a part of the game cannot do yet).
    static void WarningOnce(std::string_view line);

    template <class... A>
    static void Debugf(fmt::format_string<A...> f, A&&... a) {
        Debug(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Infof(fmt::format_string<A...> f, A&&... a) {
        Info(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Warningf(fmt::format_string<A...> f, A&&... a) {
        Warning(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Errorf(fmt::format_string<A...> f, A&&... a) {
        Error(fmt::format(f, std::forward<A>(a)...));
    }

    static void Write(LogLevel level, std::string_view line);

    // Returns an id for RemoveSink. A sink gets the lines from `lowest` up. Sinks run on the thread that
    // logs; they must be thread-safe.
    static int AddSink(Sink sink, LogLevel lowest = LogLevel::Info);
    static void RemoveSink(int id);
    // The stderr sink can be silenced (benchmarks, noisy tests); other sinks still run.
    static void SetConsoleEnabled(bool enabled);
};

}  // namespace gridlark::platform
