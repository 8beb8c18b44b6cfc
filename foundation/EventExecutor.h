#pragma once
// Hands work from other threads (advertising callbacks) to the main thread: queued actions run in
// order at the executor's next frame. Every queued action runs, whatever it captures.
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

#include "platform/core/Component.h"

namespace gridlark {

class EventExecutor final : public platform::Component {
  public:
    // Read from any thread.
    static inline std::atomic<EventExecutor*> Instance{nullptr};

    // Callable from any thread. Without a registered executor the action goes to the engine's
    // main-thread queue instead, so it is never lost.
    static void ExecuteInUpdate(std::function<void()> p_action);

    bool IsQueueEmpty() const { return queueEmpty.load(std::memory_order_acquire); }

    void Awake() override { Instance = this; }
    void OnDestroy() override;

  private:
    void Update() override;
    void Enqueue(std::function<void()> p_action);

    // Re-entrant: an action that queues another on the main thread does not block, and the new one
    // runs in the same pass.
    std::recursive_mutex _lock;
    std::deque<std::function<void()>> actionsInQueue;
    std::atomic<bool> queueEmpty{true};
};

}  // namespace gridlark
