#pragma once
// Work handed to the main thread from other threads (network, ad callbacks); drained once per frame.
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace gridlark::platform {

class MainThreadQueue {
  public:
    static MainThreadQueue& Shared();

    void Post(std::function<void()> action);
    // Runs everything posted so far, in order; actions posted while draining wait for the next drain.
    void Drain();
    bool IsEmpty() const { return _empty.load(std::memory_order_acquire); }
    void Clear();

  private:
    std::mutex _mutex;
    std::vector<std::function<void()>> _pending;
    std::atomic<bool> _empty{true};
};

}  // namespace gridlark::platform
