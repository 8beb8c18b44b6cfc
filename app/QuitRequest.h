#pragma once
// How the game ends on a stop signal (SIGTERM, SIGINT, SIGHUP) or the window's close, from any screen:
// the frame loop stops at its next turn, the game saves as when it goes to the background, and the
// process leaves within a bounded time.
//
// A signal handler only notes the signal and writes to a pipe; a watcher thread wakes the sleeping frame
// loop through the main-thread queue. (The window library's own handlers only noted a quit for its next
// event poll, so a loop asleep with nothing due heard a signal only when something else woke it.)
#include <chrono>

namespace gridlark::platform {
class Engine;
}

namespace gridlark {

class QuitRequest {
  public:
    // The whole quit, from the signal or the close to the process's end.
    static constexpr std::chrono::milliseconds kQuitBudget{1000};

    // Installs the handlers and starts the watcher; a second call does nothing.
    static void InstallSignalHandlers();
    // Puts the earlier handlers back and stops the watcher (tests).
    static void RestoreSignalHandlers();
    // The stop signal received and not yet taken by ShouldStop, or 0.
    static int PendingSignal();

    // Whether the loop stops now: a window close asked the engine to quit, or a signal came (logged and
    // turned into the engine's quit).
    static bool ShouldStop(platform::Engine& p_engine);
    // What every stop does before the objects are torn down: the app goes to the background, so
    // whatever a pause saves is saved (the running board, the preferences). Logged with its time.
    static void Save(platform::Engine& p_engine);
    // Bounds the teardown that follows the save: if the process has not ended when the quit's budget
    // is spent (a thread still waiting for a name lookup, a sound device that does not close), the
    // wait is logged and the process exits with the status.
    static void LeaveWithin(std::chrono::steady_clock::time_point p_quitStart, int p_status);
};

}  // namespace gridlark
