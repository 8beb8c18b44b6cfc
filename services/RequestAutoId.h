#pragma once
// The counter of request ids: each queued request takes the next one.
#include <cstdint>

namespace gridlark {

class RequestAutoId {
public:
    // The id of the next request, then counts on.
    static int32_t Next() { return _next++; }
    static int32_t Peek() { return _next; }
    static void Set(int32_t p_next) { _next = p_next; }
    // The next request id is 1.
    static void Reset() { _next = 1; }

private:
    static inline int32_t _next = 1;
};

}  // namespace gridlark
