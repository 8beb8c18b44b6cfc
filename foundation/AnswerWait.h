#pragma once
// Holds the player's input while a request waits for its answer: the master canvas stops taking taps
// until the answer comes, the owner gives up (a server error, a closed socket, a closed screen) or the
// time-out passes, which says so in the log. Bound to its owner: the time-out dies with it.
#include <string>

#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace gridlark {

class AnswerWait {
  public:
    // Blocks the input and starts the time-out again; p_timeOutLine is logged if it runs out.
    void Begin(const platform::Object* p_owner, double p_timeOut, std::string p_timeOutLine);
    // Gives the input back; does nothing while nothing waits.
    void Release();
    bool IsWaiting() const { return _waiting; }

  private:
    platform::Routine C_TimeOut(double p_timeOut, std::string p_line);

    bool _waiting = false;
    platform::RoutineHandle _timeOut;
};

}  // namespace gridlark
