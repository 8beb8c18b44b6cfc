/*
 * Queues actions under a mutex and runs them in posting order on the thread that calls Drain. The
 * atomic _empty mirrors the deque, so a drain with nothing to do takes no lock.
 */
#include "platform/core/MainThreadQueue.h"

#include <limits>

namespace gridlark::platform {

MainThreadQueue& MainThreadQueue::Shared() {
    static MainThreadQueue* queue = new MainThreadQueue();  // outlives worker threads at exit
    return *queue;
}

void MainThreadQueue::Post(std::function<void()> action) {
    std::lock_guard lock(_mutex);
    _pending.push_back(std::move(action));
    _empty.store(false, std::memory_order_release);
}

void MainThreadQueue::Drain() {
    // No elapsed time reaches an infinite budget, so a clock stuck at 0 will do.
    Drain(std::numeric_limits<double>::infinity(), [] { return 0.0; });
}

void MainThreadQueue::Drain(double p_budgetSeconds, const std::function<double()>& p_now) {
    if (IsEmpty()) return;
    size_t waiting;
    {
        std::lock_guard lock(_mutex);
        // Fixes the number of actions for this drain: if three wait and each posts another, three
        // run and three stay.
        waiting = _pending.size();
    }
    const double start = p_now();
    for (size_t ran = 0; ran < waiting; ++ran) {
        if (ran > 0 && p_now() - start >= p_budgetSeconds) return;
        std::function<void()> action = TakeFront();
        // Empty when an earlier action called Clear, or when an empty function was posted.
        if (action) action();
    }
}

std::function<void()> MainThreadQueue::TakeFront() {
    std::lock_guard lock(_mutex);
    if (_pending.empty()) return {};
    // Moved out so the action runs without the lock and may itself call Post.
    std::function<void()> front = std::move(_pending.front());
    _pending.pop_front();
    if (_pending.empty()) _empty.store(true, std::memory_order_release);
    return front;
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(_mutex);
    _pending.clear();
    _empty.store(true, std::memory_order_release);
}

}  // namespace gridlark::platform
