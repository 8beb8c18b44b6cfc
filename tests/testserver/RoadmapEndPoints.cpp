// The roadmap event as the server runs it: a two-week event from a Monday (ServerClock), the player's
// progress counted from the roadmap games reported for that event's week, a crowd of made-up players and
// a rank that climbs with the progress.
#include <algorithm>
#include <string>

#include "ServerClock.h"
#include "ServerWorld.h"

namespace gridlark::testserver {
namespace {

constexpr int64_t kMadeUpPlayers = 1500;
constexpr int64_t kRanksPerLevel = 12;

int64_t ProgressOf(const Account& p_account, const std::string& p_week) {
    return std::count_if(p_account.reports.begin(), p_account.reports.end(), [&](const Json& p_report) {
        return p_report.value("request", "") == "level_complete" &&
               p_report.value("event_week", "") == p_week;
    });
}

EndPointOutcome RoadmapEvent(EndPointContext& p_context) {
    EndPointOutcome outcome;
    Json& reply = outcome.payload;
    reply = RoadmapEventTimes(p_context.world.now);
    reply.update(
        RoadmapStanding(p_context.world, *p_context.account, reply["event_week"].get<std::string>()));
    reply["players"] = kMadeUpPlayers;
    return outcome;
}

}  // namespace

Json RoadmapStanding(const ServerWorld&, const Account& p_account, const std::string& p_week) {
    const int64_t progress = ProgressOf(p_account, p_week);
    const int64_t position =
        progress == 0 ? 0 : std::max<int64_t>(1, kMadeUpPlayers - progress * kRanksPerLevel);
    return Json{{"progress", progress}, {"position", position}};
}

void AddRoadmapEndPoints(EndPointTable& io_table) { io_table["roadmap_event"] = {{}, false, RoadmapEvent}; }

}  // namespace gridlark::testserver
