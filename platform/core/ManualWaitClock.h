#pragma once
// The manual clock's time for waiting threads. A step of the clock wakes every worker whose pause is
// over and waits until each has finished its turn (bounded in real time, logged when it runs out), so
// what a turn does has happened when the frame that stepped the clock goes on.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>

#include "platform/core/WaitClock.h"

namespace gridlark::platform {

class ManualWaitClock final : public WaitClock {
  public:
    // How long a step waits for the turns it started.
    static constexpr std::chrono::seconds kTurnBudget{10};

    void RunTurns(std::stop_token p_stop, double p_firstPause, const Turn& p_turn,
                  const std::function<void()>& p_counting) override;
    // Moves the time on by the seconds (from the main thread); returns once the turns now due are over.
    void Advance(double p_seconds);

  private:
    bool AnyDue() const { return !_deadlines.empty() && *_deadlines.begin() <= _now; }

    std::mutex _mutex;
    std::condition_variable_any _changed;
    double _now = 0;
    std::multiset<double> _deadlines;  // of the workers that pause
    int _turnsRunning = 0;
};

}  // namespace gridlark::platform
