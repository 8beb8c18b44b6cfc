/*
 * Sends each line to stderr, then to the registered sinks whose lowest level it reaches. All calls
 * share one state object made on first use; its mutex guards the sink list and the lines already
 * warned about, while the console switch is atomic and read without it.
 */
#include "platform/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace gridlark::platform {
namespace {

struct SinkEntry {
    int id;
    LogLevel lowest;
    Log::Sink sink;
};

struct Sinks {
    std::mutex mutex;
    std::vector<SinkEntry> list;
    int nextId = 1;
    std::atomic<bool> console{true};
    std::set<std::string, std::less<>> written;  // the lines of WarningOnce so far
};

Sinks& State() {
    static Sinks* sinks = new Sinks();  // never destroyed: logging must work during static teardown
    return *sinks;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    Sinks& s = State();
    if (s.console.load(std::memory_order_relaxed)) {
        // A string_view need not end in a null character, so the length is passed along.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
    // Sinks are copied and run after the lock is released, so one that logs or removes itself does
    // not block on the mutex.
    std::vector<Sink> copy;
    {
        std::lock_guard lock(s.mutex);
        if (s.list.empty()) return;
        for (const SinkEntry& entry : s.list)
            if (level >= entry.lowest) copy.push_back(entry.sink);
    }
    for (auto& sink : copy) sink(level, line);
}

void Log::WarningOnce(std::string_view line) {
    {
        Sinks& s = State();
        std::lock_guard lock(s.mutex);
        if (!s.written.emplace(line).second) return;
    }
    // Called outside the lock, because Write takes the same mutex.
    Warning(line);
}

int Log::AddSink(Sink sink, LogLevel lowest) {
    Sinks& s = State();
    std::lock_guard lock(s.mutex);
    s.list.push_back({s.nextId, lowest, std::move(sink)});
    // Ids only count up, so a removed sink's id is not handed out again.
    return s.nextId++;
}

// A Write that has already copied the list may still call the sink after this returns. An unknown
// id changes nothing.
void Log::RemoveSink(int id) {
    Sinks& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.list, [id](const SinkEntry& entry) { return entry.id == id; });
}

void Log::SetConsoleEnabled(bool enabled) { State().console.store(enabled); }

}  // namespace gridlark::platform
