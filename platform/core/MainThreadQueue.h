#pragma once
// Work handed to the main thread from other threads (network, ad callbacks); drained once per frame
// within a time budget, so that a flood of reports spreads over frames instead of stalling one.
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

namespace gridlark::platform {

class MainThreadQueue {
  public:
    static MainThreadQueue& Shared();

    void Post(std::function<void()> action);
    // Runs everything posted so far, in order; actions posted while draining wait for the next drain.
    void Drain();
    // The same, but stops starting actions once p_budgetSeconds of p_now() have passed since the drain
    // began (at least one runs); the rest wait, in order, ahead of anything posted later.
    void Drain(double p_budgetSeconds, const std::function<double()>& p_now);
    bool IsEmpty() const { return _empty.load(std::memory_order_acquire); }
    void Clear();

  private:
    // The oldest waiting action, or none when the queue is empty.
    std::function<void()> TakeFront();

    std::mutex _mutex;
    std::deque<std::function<void()>> _pending;
    std::atomic<bool> _empty{true};
};

}  // namespace gridlark::platform
