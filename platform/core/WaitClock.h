#pragma once
// Time that a thread other than the main one can wait on. A worker (the connection's back-off, for one)
// takes turns: it pauses, does one short piece of work, and says how long to pause before the next.
// The game waits on the system's steady time; tests wait on the manual clock, whose step wakes the
// waiting worker and returns only once its turn is over, so a test sees the turn's effects at once.
#include <functional>
#include <optional>
#include <stop_token>

namespace gridlark::platform {

class WaitClock {
  public:
    // One turn of a worker: the pause before its next turn in seconds, or nothing to end.
    using Turn = std::function<std::optional<double>()>;

    virtual ~WaitClock() = default;
    // Runs the turn on the calling thread each time its pause is over (first p_firstPause, then what
    // the turn returned), until a turn returns nothing or a stop is asked (the pause ends at once).
    // p_counting runs once the first pause counts: a starter that waits for it knows that no step of
    // the clock after that is missed.
    virtual void RunTurns(std::stop_token p_stop, double p_firstPause, const Turn& p_turn,
                          const std::function<void()>& p_counting) = 0;
};

// The system's steady time.
class SteadyWaitClock final : public WaitClock {
  public:
    void RunTurns(std::stop_token p_stop, double p_firstPause, const Turn& p_turn,
                  const std::function<void()>& p_counting) override;
};

}  // namespace gridlark::platform
