/*
 * Runs a worker's turns on the calling thread, sleeping between them on a condition variable.
 */
#include "platform/core/WaitClock.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace gridlark::platform {

void SteadyWaitClock::RunTurns(std::stop_token p_stop, double p_firstPause, const Turn& p_turn,
                               const std::function<void()>& p_counting) {
    std::mutex mutex;
    std::condition_variable_any stopped;
    std::unique_lock lock(mutex);
    std::optional<double> pause = p_firstPause;
    if (p_counting) p_counting();
    while (pause) {
        // Counted from the end of the last turn: a 2 s pause after a 0.5 s turn puts the starts
        // 2.5 s apart.
        const auto due = std::chrono::steady_clock::now() + std::chrono::duration<double>(*pause);
        // Wakes only for the stop: nothing else notifies this condition.
        stopped.wait_until(lock, p_stop, due, [] { return false; });
        // A stop asked during a turn also ends here, since the wait then returns at once.
        if (p_stop.stop_requested()) return;
        pause = p_turn();
    }
}

}  // namespace gridlark::platform
