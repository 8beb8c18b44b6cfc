#pragma once
// A routine of the frame scheduler: a C++20 coroutine returning platform::Routine that waits with
// co_await Wait::Seconds(s), Wait::SecondsRealtime(s), Wait::Frames(n), Wait::EndOfFrame(),
// Wait::Until(pred), Wait::While(pred), or co_await of another Routine (which runs inline up to its
// first wait and resumes the caller when it ends). A Routine does nothing until the scheduler starts
// it; a Routine that is never started is simply freed.
//
// Write routines as member functions (Routine C_Name()) of their owner, or as free functions taking
// their arguments by value: a coroutine keeps its parameters (and `this`) but not a lambda's captures,
// which die with the lambda object. Predicates of Until/While may refer to the routine's own locals.
// Let them capture those locals by reference, never by value: GCC 12 destroys a by-value capture of a
// lambda written inside a co_await one time too many (a shared_ptr captured so is freed under the routine).
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace gridlark::platform {

class SchedulerTask;

class Routine {
  public:
    struct promise_type {
        SchedulerTask* task = nullptr;   // set when the routine (or its caller) is started
        std::coroutine_handle<> parent;  // the routine awaiting this one, if any

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(_handle); }
    // Hands the coroutine frame over to the scheduler.
    Handle Release() { return std::exchange(_handle, {}); }

    // co_await of a nested routine: the caller's task runs it inline.
    bool await_ready() const noexcept { return !_handle; }
    std::coroutine_handle<> await_suspend(Handle caller) noexcept;
    void await_resume() const noexcept {}

  private:
    explicit Routine(Handle handle) : _handle(handle) {}
    void Reset() {
        if (_handle) std::exchange(_handle, {}).destroy();
    }
    Handle _handle;
};

// What a routine waits for; set by the awaiters below, read by the scheduler.
enum class WaitKind { None, Seconds, SecondsRealtime, Frames, EndOfFrame, Until, While };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double amount = 0;  // seconds or frames
    std::function<bool()> predicate;
    // While this says no, the wait is no reason to wake a sleeping loop: it ends in the first frame that
    // runs for something else once it is due. Empty: always a reason.
    std::function<bool()> wanted;

    // Polled only in frames that run anyway, for a condition that changes only in such a frame: by work
    // posted to the main thread (a socket's state, a server's reply), which wakes the loop, or by another
    // routine's end, after which the loop runs one more frame. The wait is no reason of its own to wake.
    WaitRequest WhenWoken() && {
        wanted = [] { return false; };
        return std::move(*this);
    }

    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle waiting) noexcept;
    void await_resume() const noexcept {}
};

struct Wait {
    // Scaled game time; resumes in the first frame at or after the time, never in the current one.
    static WaitRequest Seconds(double seconds) { return {WaitKind::Seconds, seconds, {}, {}}; }
    // Real time, ignoring the time scale.
    static WaitRequest SecondsRealtime(double seconds) {
        return {WaitKind::SecondsRealtime, seconds, {}, {}};
    }
    // Resumes in the n-th following frame (at least one).
    static WaitRequest Frames(int frames) { return {WaitKind::Frames, static_cast<double>(frames), {}, {}}; }
    // Resumes after LateUpdate of the current frame (of the next frame when already past it).
    static WaitRequest EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}, {}}; }
    // Polled once per frame from the next frame on.
    static WaitRequest Until(std::function<bool()> predicate) {
        return {WaitKind::Until, 0, std::move(predicate), {}};
    }
    static WaitRequest While(std::function<bool()> predicate) {
        return {WaitKind::While, 0, std::move(predicate), {}};
    }
};

}  // namespace gridlark::platform
