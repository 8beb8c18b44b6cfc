#pragma once
// A pool of reusable objects with caller-given create, take, return and destroy actions. Returning an
// object that is already idle is refused with a log line; idle objects beyond the maximum are destroyed.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/core/Log.h"

namespace gridlark::platform {

template <class T>
class ObjectPool {
  public:
    struct Actions {
        std::function<T*()> create;
        std::function<void(T*)> onTake;     // e.g. activate
        std::function<void(T*)> onReturn;   // e.g. deactivate
        std::function<void(T*)> onDestroy;  // e.g. Destroy the object
    };

    explicit ObjectPool(Actions actions, bool collectionCheck = true, size_t initialCapacity = 10,
                        size_t maxIdle = 10000)
        : _actions(std::move(actions)), _check(collectionCheck), _maxIdle(maxIdle) {
        _idle.reserve(initialCapacity);
    }
    ~ObjectPool() { Clear(); }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    T* Take() {
        T* item = nullptr;
        if (_idle.empty()) {
            item = _actions.create();
            ++_countAll;
        } else {
            item = _idle.back();
            _idle.pop_back();
        }
        if (item && _actions.onTake) _actions.onTake(item);
        return item;
    }

    // False (and nothing happens) when the object is already back in the pool.
    bool Return(T* item) {
        if (!item) return false;
        if (_check && std::find(_idle.begin(), _idle.end(), item) != _idle.end()) {
            Log::Error("[ObjectPool] An object was returned to the pool twice; the second return is ignored");
            return false;
        }
        if (_actions.onReturn) _actions.onReturn(item);
        if (_idle.size() < _maxIdle) {
            _idle.push_back(item);
        } else {
            --_countAll;
            if (_actions.onDestroy) _actions.onDestroy(item);
        }
        return true;
    }

    // Destroys every idle object (taken objects stay with their holders).
    void Clear() {
        for (T* item : _idle) {
            if (_actions.onDestroy) _actions.onDestroy(item);
        }
        _countAll -= _idle.size();
        _idle.clear();
    }

    size_t countIdle() const { return _idle.size(); }
    size_t countAll() const { return _countAll; }
    size_t countTaken() const { return _countAll - _idle.size(); }

  private:
    Actions _actions;
    bool _check;
    size_t _maxIdle;
    std::vector<T*> _idle;
    size_t _countAll = 0;
};

}  // namespace gridlark::platform
