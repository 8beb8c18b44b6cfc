#pragma once
// Where a calendar day stands; computed on demand, stored nowhere.
#include <cstdint>

namespace gridlark {

enum class E_DailyChallengeStatus : int32_t {
    NotCreated = 0,           // no record for the date
    InProgress = 1,           // a record, not completed
    Completed = 2,            // completed, no move saved since
    CompletedInProgress = 3,  // completed, and a replay with at least one move saved
};

}  // namespace gridlark
