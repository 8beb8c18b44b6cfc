// player_profile: any account's public profile, and a made-up stranger's for an id no account has.
#include <fmt/format.h>

#include <algorithm>

#include "ServerWorld.h"

namespace gridlark::testserver {
namespace {

// The medals the player claimed in roadmap events, then the ones a test gave.
Json MedalsOf(const ServerWorld& p_world, const Account* p_account, int64_t p_userId) {
    // Claims come from the account's reports, in the order they were recorded, and repeated claims
    // are not merged. The awards are looked up by id alone, so an id without an account can still
    // show medals.
    Json medals = Json::array();
    if (p_account) {
        for (const Json& report : p_account->reports) {
            // A claim's "medal" key is optional in its request, so a claim sent without it appears
            // here with an empty medal.
            if (report.value("request", "") != "roadmap_medal_claim") continue;
            medals.push_back(
                {{"week", report.value("event_week", "")}, {"medal", report.value("medal", "")}});
        }
    }
    auto awards = p_world.profileAwards.find(p_userId);
    if (awards != p_world.profileAwards.end())
        for (const Json& medal : awards->second.medals) medals.push_back(medal);
    return medals;
}

// Builds five elements whose order matches the indexes StatisticsEntry gives out: 0 to 3 are the
// normal difficulties 1 to 4, and 4 is the daily challenges, shown as difficulty 5. A normal win
// at difficulty 3 is therefore counted in gamesWon[2] and read back here at entry 2. Without an
// account the counters are 0.
Json StatisticsOf(const ServerWorld& p_world, const Account* p_account, int64_t p_userId) {
    auto awards = p_world.profileAwards.find(p_userId);
    const std::vector<std::string> trophies =
        awards == p_world.profileAwards.end() ? std::vector<std::string>{} : awards->second.trophies;
    Json statistics = Json::array();
    for (size_t entry = 0; entry < 5; ++entry) {
        const int64_t started = p_account ? p_account->gamesStarted[entry] : 0;
        const int64_t won = p_account ? p_account->gamesWon[entry] : 0;
        Json element = {{"type", entry == 4 ? "daily_challenges" : "normal"},
                        {"difficulty", entry + 1},
                        {"games_started", started},
                        {"games_won", won},
                        {"games_won_perfect", 0},
                        {"best_time", 0},
                        {"average_time", 0},
                        {"current_streak", 0},
                        {"best_streak", 0}};
        if (entry == 4) {
            // The count is taken from the same list that is sent, so the two agree.
            element["trophies_won"] = trophies.size();
            element["days_streak"] = 0;
            element["trophies"] = trophies;
        }
        statistics.push_back(std::move(element));
    }
    return statistics;
}

// Looks the id up once and then fills each field from the account or, when Find returns null, from
// a fixed or id-derived substitute. An unknown id is therefore answered with a profile, not an
// error.
EndPointOutcome Profile(EndPointContext& p_context) {
    const int64_t userId = IntegerOf(p_context.request["user_id"]);
    const Account* account = p_context.world.Find(userId);
    EndPointOutcome outcome;
    Json& reply = outcome.payload;
    reply["username"] = account ? account->username : fmt::format("Player{}", userId);
    // The remainder keeps a stranger's looks the same on every request: id 10 gets avatar 3 and
    // background 0.
    reply["avatar"] = account ? account->avatar : userId % 7;
    reply["avatar_background"] = account ? account->avatarBackground : userId % 5;
    reply["country"] = account ? account->country : "DE";
    // This is a duration, not a date. It is held at 0 when the account's creation time lies after
    // the world's current time; a stranger gets 108000, which is 30 hours in seconds.
    reply["playing_since"] =
        account ? std::max<int64_t>(0, p_context.world.now - account->createdAt) : 30 * 3600;
    reply["experience"] = account ? account->experience : 1200;
    WriteClubKeys(p_context.world, userId, reply, false);
    reply["statistics"] = StatisticsOf(p_context.world, account, userId);
    reply["roadmap_medals"] = MedalsOf(p_context.world, account, userId);
    return outcome;
}

}  // namespace

void AddProfileEndPoints(EndPointTable& io_table) {
    // The range starts at 0 because the remainder of a negative id would be negative too, giving a
    // stranger a negative avatar.
    io_table["player_profile"] = {
        {{"user_id", E_KeyForm::TextOrNumber, false, WholeRange{0, INT64_MAX}}}, false, Profile};
}

}  // namespace gridlark::testserver
