/*
 * Checks which handlers an Event calls when the set of handlers changes, above all in the middle
 * of a raise. Handlers are attached in three ways: held by a Subscription, bound to an owner
 * object, or added as a listener that stays with the event. The tests record calls in a trace or a
 * counter, so both the order and the absence of a call are checked, and HandlerCount shows what is
 * left attached.
 */
#include <gtest/gtest.h>

#include <memory>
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
    // Declared before the first handler is made, because its lambda captures both by reference and
    // assigns to them while it runs.
    Subscription second, late;
    Subscription first = event.Subscribe([&](int v) {
        trace.push_back("first " + std::to_string(v));
        second.Reset();  // unsubscribes a handler that has not run yet in this raise
        // Without this check the second raise would subscribe again, and assigning to late would
        // replace the handler that is due to run in it.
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

TEST(EventTest, AComponentsSubscriptionsEndWithItWhetherHeldOrBoundToIt) {
    static Event<> s_ping;  // a static event, as the game's are
    Engine engine(std::make_unique<ManualClock>());
    class Listener : public Component {
      public:
        int* count = nullptr;
        Subscription sub;
        void Awake() override {
            sub = s_ping.Subscribe([this] { ++*count; });
            s_ping.Subscribe(*this, [this] { ++*count; });
        }
    };
    int count = 0;
    auto* object = GameObject::Create("L");
    auto* listener = object->AddComponent<Listener>();
    // Awake has already subscribed both handlers, which dereference this pointer, so it must be
    // set before the first raise.
    listener->count = &count;
    s_ping.Raise();
    EXPECT_EQ(count, 2);
    Destroy(object);
    // Destroy only marks the object; the end of this frame frees it, and both handlers go with it.
    engine.Frame();
    EXPECT_EQ(s_ping.HandlerCount(), 0u);
    s_ping.Raise();
    EXPECT_EQ(count, 2);
}

TEST(EventTest, AHandlerBoundToAnOwnerNeverRunsOnceTheOwnerIsFreedAlsoMidRaise) {
    struct Owner : Object {};
    Event<int> event;
    Trace trace;
    auto first = std::make_unique<Owner>();
    auto second = std::make_unique<Owner>();
    event.Subscribe(*first, [&](int v) {
        trace.push_back("first " + std::to_string(v));
        second.reset();  // frees the owner of a handler that has not run yet in this raise
    });
    event.Subscribe(*second, [&](int v) { trace.push_back("second " + std::to_string(v)); });
    Subscription held = event.Subscribe([&](int v) { trace.push_back("held " + std::to_string(v)); });
    // The second owner dies while the first handler runs, so its handler is skipped, yet the raise
    // goes on to the held one. The first and held handlers remain.
    event.Raise(1);
    EXPECT_EQ(trace, (Trace{"first 1", "held 1"}));
    EXPECT_EQ(event.HandlerCount(), 2u);

    auto late = std::make_unique<Owner>();
    event.Subscribe(*late, [&](int v) { trace.push_back("late " + std::to_string(v)); });
    first.reset();
    event.Raise(2);
    EXPECT_EQ(trace, (Trace{"first 1", "held 1", "held 2", "late 2"}));
    late.reset();
    EXPECT_EQ(event.HandlerCount(), 1u);
}

TEST(EventTest, ListenersStayWithTheEventUntilAllAreRemovedWhichLeavesOtherHandlers) {
    Event<> event;
    Trace trace;
    Subscription held = event.Subscribe([&] { trace.push_back("held"); });
    event.AddListener([&] {
        trace.push_back("remover");
        event.RemoveAllListeners();  // also the next listener, before its turn
    });
    event.AddListener([&] { trace.push_back("next"); });
    event.Raise();
    // The first raise already removed both listeners, the running one included, so only the held
    // handler answers here.
    event.Raise();
    EXPECT_EQ(trace, (Trace{"held", "remover", "held"}));
    EXPECT_EQ(event.HandlerCount(), 1u);
}

TEST(EventTest, ResetAllDropsEveryHandlerAndOutlivedSubscriptionsStaySafe) {
    auto event = std::make_unique<Event<std::string>>();
    Event<> other;
    int calls = 0;
    Subscription a = event->Subscribe([&](const std::string&) { ++calls; });
    Subscription b = other.Subscribe([&] { ++calls; });
    // Reaches events of different argument types at once. They stay usable: other takes new
    // handlers further down.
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
    // The group dropped both handlers together, so the count stays at the 2 calls of the raise
    // before.
    other.Raise();
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace gridlark::platform
