#pragma once
// The motivational messages of the result screen; only the number of names is used: messages are
// numbered from 1 up to the count of names minus one.
#include <cstdint>

namespace gridlark {

enum class E_MotivationalMessageType : int32_t {
    none = 0,
    motivational_message_1 = 1,
    motivational_message_2 = 2,
    motivational_message_3 = 3,
    motivational_message_4 = 4,
    motivational_message_5 = 5,
    motivational_message_6 = 6,
    motivational_message_7 = 7,
    motivational_message_8 = 8,
    motivational_message_9 = 9,
    motivational_message_10 = 10,
};

inline constexpr int32_t kMotivationalMessageTypeCount = 11;

}  // namespace gridlark
