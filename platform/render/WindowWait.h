#pragma once
// The sleep of a loop with a window: until the window system has an event for it, another thread wakes
// it, or the time is up, and not once in between. On X11 it waits on the display's connection itself,
// after finding SDL's queue and Xlib's own empty (an event read into Xlib's queue while the frame drew
// leaves nothing on the connection to wake a wait); on other window systems, in SDL's wait.
#include <SDL.h>

#include <cstdint>

namespace gridlark::platform {

class WindowWait {
  public:
    explicit WindowWait(SDL_Window* window);
    void Wait(double seconds);
    // From any thread: ends the sleep under way, or the next one at once.
    void Wake();

    // It owns its event counter.
    ~WindowWait();
    WindowWait(const WindowWait&) = delete;
    WindowWait& operator=(const WindowWait&) = delete;

  private:
    void* _display = nullptr;  // the X11 display, when the window is on one
    int _wakeFd = -1;          // an event counter the wake-ups write to, on X11
    uint32_t _wakeEvent = 0;   // an SDL event of its own that ends SDL's wait elsewhere
};

}  // namespace gridlark::platform
