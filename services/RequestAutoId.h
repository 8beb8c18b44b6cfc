#pragma once
// The counter of request ids, 1 when the program starts; not persisted.
#include <cstdint>

namespace gridlark {

class RequestAutoId {
  public:
    // The next id, then counts on. An id that an unanswered request in the offline queue still holds is
    // skipped, so a reply always names the request it answers, also after the counter was set back.
    static int32_t Id();
    // The id the next request would get, unless the queue holds it (tests, developer tools).
    static int32_t Peek() { return _id; }
    static void Reset() { _id = 1; }
    // Counts on from the given value; 0 means 1.
    static void Reset(int32_t p_initialValue) { _id = p_initialValue == 0 ? 1 : p_initialValue; }

  private:
    static inline int32_t _id = 1;
};

}  // namespace gridlark
