// The daily gift is given once per 12 hours: a second one sooner is refused and changes nothing.
#include "ServerWorld.h"

namespace gridlark::testserver {

void AddDailyEndPoints(EndPointTable& io_table) {
    EndPointDef& gift = io_table.at("daily_gift");
    gift.handle = [credit = gift.handle](EndPointContext& p_context) {
        const int64_t userId = p_context.account->userId;
        std::map<int64_t, int64_t>& lastGiftAt = p_context.world.daily.lastGiftAt;
        if (const auto last = lastGiftAt.find(userId);
            last != lastGiftAt.end() && p_context.world.now - last->second < DailyWorld::kGiftEverySeconds)
            return EndPointOutcome{Json::object(), "gift_not_ready"};
        EndPointOutcome outcome = credit(p_context);
        if (outcome.error.empty()) lastGiftAt[userId] = p_context.world.now;
        return outcome;
    };
}

}  // namespace gridlark::testserver
