#pragma once
// Multicast events. A handler is held one of three ways: by the Subscription that Subscribe returns
// (it unsubscribes when destroyed or reset), by an owner's life (Subscribe(owner, handler) ends when the
// owner is freed), or by the event itself (AddListener, for an event that lives with its listeners).
// Raising is safe while handlers subscribe or unsubscribe: a handler removed during dispatch is not
// called afterwards, a handler added during dispatch is first called by the next raise.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace gridlark::platform {

class Subscription {
  public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe) : _unsubscribe(std::move(unsubscribe)) {}
    Subscription(Subscription&& other) noexcept : _unsubscribe(std::exchange(other._unsubscribe, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _unsubscribe = std::exchange(other._unsubscribe, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto fn = std::exchange(_unsubscribe, {})) fn();
    }
    bool Active() const { return static_cast<bool>(_unsubscribe); }

  private:
    std::function<void()> _unsubscribe;
};

// Holds several subscriptions of one owner; all end together.
class Subscriptions {
  public:
    Subscriptions& operator+=(Subscription s) {
        _list.push_back(std::move(s));
        return *this;
    }
    void Reset() { _list.clear(); }

  private:
    std::vector<Subscription> _list;
};

class EventBase {
  public:
    EventBase();
    virtual ~EventBase();
    EventBase(const EventBase&) = delete;
    EventBase& operator=(const EventBase&) = delete;
    virtual void Clear() = 0;
    // Drops every handler of every event (tests start from a clean slate).
    static void ResetAll();
};

template <class... Args>
class Event final : public EventBase {
  public:
    using Handler = std::function<void(Args...)>;

    // The handler runs until the returned subscription ends.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const uint64_t id = Add(Kind::Held, {}, std::move(handler));
        std::weak_ptr<State> weak = _state;
        return Subscription([weak, id] {
            if (auto state = weak.lock()) state->Drop([id](const Slot& slot) { return slot.id == id; });
        });
    }
    // The handler runs while its owner lives and never after the owner is freed, even when the owner
    // is freed during a raise: nobody has to keep a subscription for it.
    void Subscribe(const Object& owner, Handler handler) {
        if (_state->depth == 0) _state->Drop([](const Slot& slot) { return slot.OwnerGone(); });
        Add(Kind::Owned, owner.Lifetime(), std::move(handler));
    }
    // The handler stays for the event's own life, or until RemoveAllListeners: for an event kept by the
    // object whose parts the handler touches (a button's click), so nobody else has to hold it.
    void AddListener(Handler handler) { Add(Kind::Listener, {}, std::move(handler)); }
    void RemoveAllListeners() {
        _state->Drop([](const Slot& slot) { return slot.kind == Kind::Listener; });
    }

    void Raise(Args... args) {
        std::shared_ptr<State> keep = _state;  // a handler may destroy the event's owner
        State& s = *keep;
        ++s.depth;
        const size_t count = s.slots.size();
        for (size_t i = 0; i < count; ++i) {
            if (!s.slots[i].Live()) continue;
            Handler handler = s.slots[i].handler;  // the slot vector may grow while it runs
            handler(args...);
        }
        if (--s.depth == 0) s.Drop([](const Slot& slot) { return slot.OwnerGone(); });
    }
    void operator()(Args... args) { Raise(args...); }

    size_t HandlerCount() const {
        size_t n = 0;
        for (auto& slot : _state->slots) n += slot.Live();
        return n;
    }
    void Clear() override {
        _state->Drop([](const Slot&) { return true; });
    }

  private:
    enum class Kind { Held, Owned, Listener };
    struct Slot {
        uint64_t id;  // 0 once dropped
        Kind kind;
        LifeToken owner;
        Handler handler;
        bool OwnerGone() const { return kind == Kind::Owned && owner.expired(); }
        bool Live() const { return id != 0 && !OwnerGone(); }
    };
    struct State {
        std::vector<Slot> slots;
        uint64_t nextId = 1;
        int depth = 0;
        // Marks the matching slots dropped; they leave the vector once no raise walks it.
        template <class Pred>
        void Drop(Pred matches) {
            for (auto& slot : slots) {
                if (matches(slot)) slot.id = 0;
            }
            if (depth == 0) std::erase_if(slots, [](const Slot& slot) { return slot.id == 0; });
        }
    };

    uint64_t Add(Kind kind, LifeToken owner, Handler handler) {
        const uint64_t id = _state->nextId++;
        _state->slots.push_back({id, kind, std::move(owner), std::move(handler)});
        return id;
    }

    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace gridlark::platform
