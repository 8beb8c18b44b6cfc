#include "platform/core/MainThreadQueue.h"

namespace gridlark::platform {

MainThreadQueue& MainThreadQueue::Shared() {
    static MainThreadQueue* queue = new MainThreadQueue();  // outlives worker threads at exit
    return *queue;
}

void MainThreadQueue::Post(std::function<void()> action) {
    std::lock_guard lock(_mutex);
    _pending.push_back(std::move(action));
    _empty.store(false, std::memory_order_release);
    if (_waker) _waker();
}

void MainThreadQueue::SetWaker(std::function<void()> waker) { _waker = std::move(waker); }

void MainThreadQueue::Wake() {
    _woken.store(true, std::memory_order_release);
    if (_waker) _waker();
}

void MainThreadQueue::Drain() {
    if (IsEmpty()) return;
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(_mutex);
        batch.swap(_pending);
        _empty.store(true, std::memory_order_release);
    }
    for (auto& action : batch) {
        if (action) action();
    }
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(_mutex);
    _pending.clear();
    _empty.store(true, std::memory_order_release);
}

}  // namespace gridlark::platform
