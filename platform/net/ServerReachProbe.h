#pragma once
// Waits off the main thread until a server takes connections. On a thread of its own it pauses on a
// wait clock, tries a plain TCP connection (name lookup included, bounded in time) and, while none can
// be made, pauses again for as long as the caller says. A try that fails wakes nobody: the main loop
// hears of the probe only when a try succeeds, so an offline game sleeps through the back-off.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "platform/core/WaitClock.h"

namespace gridlark::platform {

class ServerReachProbe {
  public:
    struct Target {
        std::string host;
        uint16_t port = 0;
    };
    // Each runs on the probe's thread, with the number of tries that failed so far.
    struct Steps {
        // Before each try: where to connect.
        std::function<Target(int32_t failedTries)> beforeTry;
        // After a failed try: the pause before the next.
        std::function<double(int32_t failedTries)> pauseAfter;
        // A try connected; the probe ends.
        std::function<void(int32_t failedTries)> reached;
    };
    static constexpr std::chrono::seconds kTryTimeOut{5};

    ServerReachProbe() = default;
    ServerReachProbe(const ServerReachProbe&) = delete;
    ServerReachProbe& operator=(const ServerReachProbe&) = delete;
    // Stops the probe and waits for its thread (a try under way ends within its time-out).
    ~ServerReachProbe() { Stop(); }

    // Starts probing after the first pause, counting on from the tries given as failed; a probe that
    // runs is stopped first.
    void Start(WaitClock& p_clock, double p_firstPause, int32_t p_failedTries, Steps p_steps);
    // No further try starts; the thread is joined by the next Start or the destructor.
    void Stop();

    // Whether a TCP connection to the target can be made within the time-out.
    static bool TakesConnections(const Target& p_target, std::chrono::milliseconds p_timeOut);

  private:
    std::jthread _thread;
};

}  // namespace gridlark::platform
