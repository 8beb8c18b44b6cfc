/*
 * Keeps a process-wide list of live events, which constructors and destructors maintain under a
 * mutex, so ResetAll can clear them.
 */
#include "platform/core/Event.h"

#include <algorithm>
#include <mutex>

namespace gridlark::platform {
namespace {
struct Registry {
    std::mutex mutex;
    std::vector<EventBase*> events;
};
Registry& Events() {
    static Registry* registry = new Registry();  // static events may outlive any other static
    return *registry;
}
}  // namespace

EventBase::EventBase() {
    std::lock_guard lock(Events().mutex);
    Events().events.push_back(this);
}

EventBase::~EventBase() {
    std::lock_guard lock(Events().mutex);
    std::erase(Events().events, this);
}

void EventBase::ResetAll() {
    std::vector<EventBase*> copy;
    {
        // Held only for the copy: the mutex is not recursive, so constructing an event during
        // Clear would otherwise deadlock.
        std::lock_guard lock(Events().mutex);
        copy = Events().events;
    }
    for (EventBase* e : copy) e->Clear();
}

}  // namespace gridlark::platform
