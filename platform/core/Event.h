#pragma once
// Multicast events. Subscribe returns a Subscription that unsubscribes when destroyed or reset, so a
// component keeping its subscriptions as members never leaves a dangling handler behind.
// Raising is safe while handlers subscribe or unsubscribe: a handler removed during dispatch is not
// called afterwards, a handler added during dispatch is first called by the next raise.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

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

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const uint64_t id = _state->nextId++;
        _state->slots.push_back({id, std::move(handler)});
        std::weak_ptr<State> weak = _state;
        return Subscription([weak, id] {
            if (auto state = weak.lock()) state->Remove(id);
        });
    }

    void Raise(Args... args) {
        std::shared_ptr<State> keep = _state;  // a handler may destroy the event's owner
        State& s = *keep;
        ++s.depth;
        const size_t count = s.slots.size();
        for (size_t i = 0; i < count; ++i) {
            if (s.slots[i].id == 0) continue;
            Handler handler = s.slots[i].handler;  // the slot vector may grow while it runs
            handler(args...);
        }
        if (--s.depth == 0 && s.removed) s.Compact();
    }
    void operator()(Args... args) { Raise(args...); }

    size_t HandlerCount() const {
        size_t n = 0;
        for (auto& slot : _state->slots) n += slot.id != 0;
        return n;
    }
    void Clear() override {
        for (auto& slot : _state->slots) slot.id = 0;
        _state->removed = true;
        if (_state->depth == 0) _state->Compact();
    }

private:
    struct Slot {
        uint64_t id;
        Handler handler;
    };
    struct State {
        std::vector<Slot> slots;
        uint64_t nextId = 1;
        int depth = 0;
        bool removed = false;
        void Remove(uint64_t id) {
            for (auto& slot : slots) {
                if (slot.id == id) {
                    slot.id = 0;
                    removed = true;
                }
            }
            if (depth == 0) Compact();
        }
        void Compact() {
            std::erase_if(slots, [](const Slot& slot) { return slot.id == 0; });
            removed = false;
        }
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace gridlark::platform
