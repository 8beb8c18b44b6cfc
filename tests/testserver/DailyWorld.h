#pragma once
// The daily features the server keeps per account: when each player last opened a daily gift. In memory
// only, like the clubs.
#include <cstdint>
#include <map>

namespace gridlark::testserver {

struct DailyWorld {
    static constexpr int64_t kGiftEverySeconds = 12 * 3600;
    std::map<int64_t, int64_t> lastGiftAt;  // user id -> server clock of the last gift taken
};

}  // namespace gridlark::testserver
