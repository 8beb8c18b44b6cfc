#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"

namespace gridlark::platform {
namespace {

using Trace = std::vector<std::string>;

TEST(EventTest, HandlersRemovedDuringARaiseAreSkippedAndAddedOnesWaitForTheNext) {
    Event<int> event;
    Trace trace;
    Subscription second, late;
    Subscription first = event.Subscribe([&](int v) {
        trace.push_back("first " + std::to_string(v));
        second.Reset();  // unsubscribes a handler that has not run yet in this raise
        if (!late.Active())
            late = event.Subscribe([&](int w) { trace.push_back("late " + std::to_string(w)); });
    });
    second = event.Subscribe([&](int v) { trace.push_back("second " + std::to_string(v)); });
    Subscription self;
    self = event.Subscribe([&](int v) {
        trace.push_back("self " + std::to_string(v));
        self.Reset();  // unsubscribes itself while running
    });
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(trace, (Trace{"first 1", "self 1", "first 2", "late 2"}));
    EXPECT_EQ(event.HandlerCount(), 2u);
}

TEST(EventTest, ASubscriptionHeldByAComponentEndsWithIt) {
    static Event<> s_ping;  // a static event, as the game's are
    Engine engine(std::make_unique<ManualClock>());
    class Listener : public Component {
    public:
        int* count = nullptr;
        Subscription sub;
        void Awake() override {
            sub = s_ping.Subscribe([this] { ++*count; });
        }
    };
    int count = 0;
    auto* object = GameObject::Create("L");
    auto* listener = object->AddComponent<Listener>();
    listener->count = &count;
    s_ping.Raise();
    EXPECT_EQ(count, 1);
    Destroy(object);
    engine.Frame();
    EXPECT_EQ(s_ping.HandlerCount(), 0u);
    s_ping.Raise();
    EXPECT_EQ(count, 1);
}

TEST(EventTest, ResetAllDropsEveryHandlerAndOutlivedSubscriptionsStaySafe) {
    auto event = std::make_unique<Event<std::string>>();
    Event<> other;
    int calls = 0;
    Subscription a = event->Subscribe([&](const std::string&) { ++calls; });
    Subscription b = other.Subscribe([&] { ++calls; });
    EventBase::ResetAll();
    event->Raise("x");
    other.Raise();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(event->HandlerCount(), 0u);
    event.reset();
    a.Reset();  // the event is gone: nothing to do, nothing to crash
    EXPECT_FALSE(a.Active());
    Subscriptions group;
    group += other.Subscribe([&] { ++calls; });
    group += other.Subscribe([&] { ++calls; });
    other.Raise();
    group.Reset();
    other.Raise();
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace gridlark::platform
