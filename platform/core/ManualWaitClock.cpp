/*
 * Lets worker threads pause on a time that moves only when Advance is called. Each worker
 * registers its deadline, sleeps until _now reaches it and runs its turn unlocked; Advance waits
 * until no turn runs and no deadline is due.
 */
#include "platform/core/ManualWaitClock.h"

#include <utility>

#include "platform/core/Log.h"

namespace gridlark::platform {

void ManualWaitClock::RunTurns(std::stop_token p_stop, double p_firstPause, const Turn& p_turn,
                               const std::function<void()>& p_counting) {
    std::unique_lock lock(_mutex);
    std::optional<double> pause = p_firstPause;
    bool first = true;
    while (pause) {
        // Counts from the time after the step: with pauses of 3, Advance(10) from 0 runs one turn,
        // and the next is due at 13.
        const double deadline = _now + *pause;
        const auto waiting = _deadlines.insert(deadline);
        // Called once, with the first deadline registered and the mutex held, so it must not call
        // back into this clock.
        if (std::exchange(first, false) && p_counting) p_counting();
        const bool due = _changed.wait(lock, p_stop, [&] { return _now >= deadline; });
        _deadlines.erase(waiting);
        // The wait gives false only when a stop was requested before the deadline.
        if (!due) break;
        // Counted under the same lock that removed the deadline, so Advance cannot see a gap
        // between due and running.
        ++_turnsRunning;
        lock.unlock();
        pause = p_turn();
        lock.lock();
        --_turnsRunning;
        _changed.notify_all();
    }
    _changed.notify_all();
}

void ManualWaitClock::Advance(double p_seconds) {
    std::unique_lock lock(_mutex);
    _now += p_seconds;
    if (!AnyDue()) return;
    _changed.notify_all();
    if (!_changed.wait_for(lock, kTurnBudget, [this] { return _turnsRunning == 0 && !AnyDue(); }))
        Log::Warningf("[Clock] A waiting thread's turn is still running after {} s; the clock goes on",
                      kTurnBudget.count());
}

}  // namespace gridlark::platform
