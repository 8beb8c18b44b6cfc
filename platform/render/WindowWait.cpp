/*
 * Puts a window's loop to sleep until there is something to do, and lets another thread cut the
 * sleep short. The constructor picks one of two ways: on X11 with an event counter, Wait polls the
 * display's connection and the counter together; otherwise it sleeps in SDL's wait. Wake must use
 * the same way, so both go by whether `_display` is set.
 */
#include "platform/render/WindowWait.h"

#include <SDL_syswm.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cmath>

#include "platform/core/Log.h"

namespace gridlark::platform {
namespace {

// Rounds up, so that 0.0004 s sleeps 1 ms; cut to 0, the wait would return at once and the loop
// would spin.
int Milliseconds(double seconds) {
    return seconds >= double(INT32_MAX) / 1000 ? INT32_MAX : static_cast<int>(std::ceil(seconds * 1000));
}

}  // namespace

WindowWait::WindowWait(SDL_Window* window) {
    _wakeEvent = SDL_RegisterEvents(1);
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        _wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (_wakeFd >= 0) {
            _display = info.info.x11.display;
        } else {
            Log::Warning("[App] No event counter for wake-ups: the window's wait is SDL's");
        }
    }
#else
    (void)window;
#endif
}

WindowWait::~WindowWait() {
    if (_wakeFd >= 0) close(_wakeFd);
}

void WindowWait::Wake() {
    if (_display) {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(_wakeFd, &one, sizeof one);
        return;
    }
    SDL_Event e{};
    e.type = _wakeEvent;
    SDL_PushEvent(&e);
}

void WindowWait::Wait(double seconds) {
    if (seconds <= 0) return;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (_display) {
        auto* display = static_cast<Display*>(_display);
        SDL_PumpEvents();
        // XPending sends what is queued for the server and takes in what it has sent.
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || XPending(display) > 0) return;
        pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {_wakeFd, POLLIN, 0}};
        if (poll(fds, 2, Milliseconds(seconds)) > 0 && (fds[1].revents & POLLIN)) {
            uint64_t count = 0;
            // One read takes the whole count and zeroes it, so several wakes end one sleep; left
            // unread, it would end each later poll at once.
            [[maybe_unused]] const ssize_t taken = read(_wakeFd, &count, sizeof count);
        }
        return;
    }
#endif
    SDL_WaitEventTimeout(nullptr, Milliseconds(seconds));
}

}  // namespace gridlark::platform
