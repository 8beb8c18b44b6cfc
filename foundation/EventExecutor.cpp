/*
 * Runs actions handed over by other threads on the main thread, in the order they were queued.
 * ExecuteInUpdate gives an action to the registered executor, whose Enqueue stores it under the
 * lock and wakes the loop; Update then drains the deque in the next frame. The atomic queueEmpty
 * lets an idle Update return without taking the lock, and it is changed only while the lock is
 * held.
 */
#include "foundation/EventExecutor.h"

#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"

namespace gridlark {

void EventExecutor::ExecuteInUpdate(std::function<void()> p_action) {
    if (!p_action) return;
    if (EventExecutor* executor = Instance) {
        executor->Enqueue(std::move(p_action));
    } else {
        platform::MainThreadQueue::Shared().Post(std::move(p_action));
    }
}

void EventExecutor::Enqueue(std::function<void()> p_action) {
    std::lock_guard lock(_lock);
    actionsInQueue.push_back(std::move(p_action));
    queueEmpty.store(false, std::memory_order_release);
    platform::MainThreadQueue::Shared().Wake();  // the next frame runs it, even under a sleeping loop
}

void EventExecutor::Update() {
    if (queueEmpty.load(std::memory_order_acquire)) return;
    std::lock_guard lock(_lock);
    while (!actionsInQueue.empty()) {
        // Taken out before it runs: an action may queue another and grow the deque, and one that
        // throws is not run again.
        std::function<void()> action = std::move(actionsInQueue.front());
        actionsInQueue.pop_front();
        try {
            action();
        } catch (const std::exception& e) {
            // The rest waits for the next frame.
            platform::Log::Errorf("[EventExecutor] A queued action failed: {}", e.what());
            // queueEmpty stays false here, so the next Update carries on with the remaining
            // actions.
            platform::Engine::Current().RequestFrame();
            return;
        } catch (...) {
            platform::Log::Error("[EventExecutor] A queued action failed");
            platform::Engine::Current().RequestFrame();
            return;
        }
    }
    queueEmpty.store(true, std::memory_order_release);
}

void EventExecutor::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    // What is still queued is handed to the engine's queue rather than dropped.
    std::lock_guard lock(_lock);
    for (auto& action : actionsInQueue) platform::MainThreadQueue::Shared().Post(std::move(action));
    actionsInQueue.clear();
    queueEmpty.store(true, std::memory_order_release);
}

}  // namespace gridlark
