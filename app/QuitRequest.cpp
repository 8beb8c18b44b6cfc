/*
 * Turns stop signals into an orderly end on the main thread. The handler only records the signal
 * and writes a byte to a pipe; a watcher thread reads it and wakes the main-thread queue, and
 * ShouldStop then asks the engine to quit. Saving goes through the engine's pause path, and
 * LeaveWithin bounds how long the teardown may take.
 */
#include "app/QuitRequest.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"

namespace gridlark {
namespace {

using platform::Log;
using Clock = std::chrono::steady_clock;

constexpr std::array<int, 3> kStopSignals{SIGTERM, SIGINT, SIGHUP};
constexpr char kSignalByte = 's';
constexpr char kStopWatcherByte = 'q';

std::atomic<int> g_signal{0};
int g_pipe[2] = {-1, -1};
// Kept in the order of kStopSignals, since restoring pairs the two by index.
std::array<struct sigaction, kStopSignals.size()> g_previous{};
// Never destroyed at exit: the watcher runs to the process's end unless the handlers are restored.
std::thread* g_watcher = nullptr;

// Async-signal-safe: an atomic store and a write.
void OnStopSignal(int p_signal) {
    // The write below may change errno, which the interrupted code could be about to read.
    const int saved = errno;
    // Stored before the byte is written, so that the woken main thread finds the signal.
    g_signal.store(p_signal);
    const char byte = kSignalByte;
    [[maybe_unused]] const ssize_t written = write(g_pipe[1], &byte, 1);
    errno = saved;
}

void Watch(int p_readEnd) {
    char byte = 0;
    for (;;) {
        const ssize_t got = read(p_readEnd, &byte, 1);
        if (got < 0 && errno == EINTR) continue;
        // End of file, a read error or the stop byte ends the thread; any other byte is a wake-up.
        if (got <= 0 || byte == kStopWatcherByte) return;
        platform::MainThreadQueue::Shared().Wake();
    }
}

const char* SignalName(int p_signal) {
    switch (p_signal) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "a signal";
    }
}

double MillisecondsSince(Clock::time_point p_start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - p_start).count();
}

}  // namespace

void QuitRequest::InstallSignalHandlers() {
    if (g_watcher) return;
    if (pipe2(g_pipe, O_CLOEXEC) != 0) {
        Log::Errorf("[App] No pipe for the stop signals ({}); a signal ends the game at its next frame",
                    std::strerror(errno));
        g_pipe[0] = g_pipe[1] = -1;
    } else {
        // Only the write end is non-blocking, because a handler must not wait; the watcher is
        // meant to block in its read.
        fcntl(g_pipe[1], F_SETFL, O_NONBLOCK);  // a full pipe already holds a wake-up
        g_watcher = new std::thread(Watch, g_pipe[0]);
    }
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // The handlers go in last, when the pipe and the watcher are ready for them.
    for (size_t i = 0; i < kStopSignals.size(); ++i) sigaction(kStopSignals[i], &action, &g_previous[i]);
}

void QuitRequest::RestoreSignalHandlers() {
    // The old handlers return first, then the watcher is stopped and joined, and only then are the
    // pipe ends closed, so that the thread does not read from a closed descriptor.
    for (size_t i = 0; i < kStopSignals.size(); ++i) sigaction(kStopSignals[i], &g_previous[i], nullptr);
    if (g_watcher) {
        const char byte = kStopWatcherByte;
        [[maybe_unused]] const ssize_t written = write(g_pipe[1], &byte, 1);
        g_watcher->join();
        delete g_watcher;
        g_watcher = nullptr;
    }
    for (int& end : g_pipe) {
        if (end >= 0) close(end);
        end = -1;
    }
    g_signal.store(0);
}

// Looks without clearing, unlike ShouldStop.
int QuitRequest::PendingSignal() { return g_signal.load(); }

bool QuitRequest::ShouldStop(platform::Engine& p_engine) {
    // The exchange takes the signal, so it is logged once. If SIGTERM and then SIGINT arrive
    // between two checks, the later one is reported.
    if (const int signal = g_signal.exchange(0); signal != 0) {
        Log::Infof("[App] {} received: the game saves and ends", SignalName(signal));
        p_engine.Quit();
    }
    return p_engine.QuitRequested();
}

void QuitRequest::Save(platform::Engine& p_engine) {
    const Clock::time_point start = Clock::now();
    p_engine.SetApplicationPaused(true);
    Log::Infof("[App] Saved for the end in {:.0f} ms", MillisecondsSince(start));
}

void QuitRequest::LeaveWithin(Clock::time_point p_quitStart, int p_status) {
    // Left to the process's end: a detached thread that outlives main() must not touch main's objects.
    std::thread([deadline = p_quitStart + kQuitBudget, p_quitStart, p_status] {
        // The budget counts from the start of the quit, not from this call; if it is already
        // spent, the sleep ends at once.
        std::this_thread::sleep_until(deadline);
        Log::Warningf(
            "[App] The teardown still waits {:.0f} ms after the quit began; the game exits without it",
            MillisecondsSince(p_quitStart));
        // Ends the process without running destructors or exit handlers, which could block on the
        // same stuck teardown.
        std::_Exit(p_status);
    }).detach();
}

}  // namespace gridlark
