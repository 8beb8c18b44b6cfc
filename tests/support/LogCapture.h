/*
 * Registers a sink at debug level that copies each line into a list for the capture's lifetime and
 * silences the console meanwhile. One mutex guards the list, so lines may arrive from other
 * threads while a test reads it. Queries search the lines collected so far, and Clear starts the
 * list afresh.
 */
#pragma once
// Collects the log lines written while it lives, the developer's debug lines included, and keeps them
// off the console.
#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace gridlark::testing {

class LogCapture {
  public:
    LogCapture() {
        platform::Log::SetConsoleEnabled(false);
        _sink = platform::Log::AddSink(
            [this](platform::LogLevel, std::string_view p_line) {
                std::lock_guard lock(_mutex);
                _lines.emplace_back(p_line);
            },
            platform::LogLevel::Debug);
    }
    ~LogCapture() {
        // The sink holds a pointer to this object, so it is removed before the members go.
        platform::Log::RemoveSink(_sink);
        platform::Log::SetConsoleEnabled(true);
    }
    // A copy would share the sink's number and remove it a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const {
        std::lock_guard lock(_mutex);
        return _lines;
    }
    // How many lines contain the text.
    size_t Count(std::string_view p_text) const {
        std::lock_guard lock(_mutex);
        return static_cast<size_t>(std::count_if(
            _lines.begin(), _lines.end(),
            [&](const std::string& p_line) { return p_line.find(p_text) != std::string::npos; }));
    }
    // Takes no lock itself: Count does, and the mutex is not recursive.
    bool Contains(std::string_view p_text) const { return Count(p_text) > 0; }
    std::string Joined() const {
        std::string out;
        for (auto& line : Lines()) out += line + "\n";
        return out;
    }
    void Clear() {
        std::lock_guard lock(_mutex);
        _lines.clear();
    }

  private:
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
    int _sink = 0;
};

}  // namespace gridlark::testing
