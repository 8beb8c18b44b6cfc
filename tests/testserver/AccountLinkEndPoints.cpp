// Linking accounts with platform sign-ins: a platform account belongs to at most one game account;
// recovering through it hands over that account's id, token and progress.
#include <set>

#include "ServerWorld.h"

namespace gridlark::testserver {
namespace {

// The provider stands first with a colon after it, as Disconnect matches on that prefix and
// Recover cuts the name out at the first colon. Provider "a" with id "7" gives "a:7", so a
// provider's name must hold no colon.
std::string LinkKey(const Json& p_request) {
    return p_request.value("provider", "") + ":" + p_request.value("id", "");
}

EndPointOutcome Connect(EndPointContext& p_context) {
    const std::string key = LinkKey(p_context.request);
    // An existing link is left as it is: a sign-in that belongs to another account is reported as
    // a duplicate and does not move, while connecting one's own again counts as connected.
    auto [link, added] = p_context.world.platformLinks.try_emplace(key, p_context.account->userId);
    // The flag is only ever raised here, so an earlier change still noted in it is not lost.
    p_context.world.platformLinksChanged |= added;
    EndPointOutcome outcome;
    outcome.payload["status"] =
        added || link->second == p_context.account->userId ? "connected" : "duplicate";
    return outcome;
}

EndPointOutcome Disconnect(EndPointContext& p_context) {
    // The colon keeps provider "ab" from also matching links of "abc". All the account's ids with
    // the provider go, and having none is no error.
    const std::string provider = p_context.request.value("provider", "") + ":";
    const size_t removed = std::erase_if(p_context.world.platformLinks, [&](const auto& p_link) {
        return p_link.second == p_context.account->userId && p_link.first.starts_with(provider);
    });
    p_context.world.platformLinksChanged |= removed > 0;
    return {};
}

// The distinct dates of the account's daily challenges won, in the order first won.
Json DailyChallengeDates(const Account& p_account) {
    Json dates = Json::array();
    std::set<std::string> seen;
    for (const Json& report : p_account.reports) {
        if (report.value("request", "") != "level_complete" || !report.contains("date")) continue;
        const std::string date = report.value("date", "");
        // Inserting into the set succeeds once per date, so wins on the 5th, the 3rd and the 5th
        // again give the 5th, then the 3rd.
        if (!date.empty() && seen.insert(date).second) dates.push_back(date);
    }
    return dates;
}

EndPointOutcome Recover(EndPointContext& p_context) {
    ServerWorld& world = p_context.world;
    const auto link = world.platformLinks.find(LinkKey(p_context.request));
    // A sign-in without a link and a link to an account that does not exist are refused alike.
    const Account* account = link == world.platformLinks.end() ? nullptr : world.Find(link->second);
    if (account == nullptr) return {Json::object(), "invalid_value"};
    EndPointOutcome outcome;
    Json& reply = outcome.payload;
    reply["user_id"] = account->userId;
    reply["access_token"] = account->accessToken;
    Json providers = Json::array();
    // An account can hold several ids of one provider, so each name is added only if it is not
    // listed yet.
    for (const auto& [key, userId] : world.platformLinks) {
        const std::string provider = key.substr(0, key.find(':'));
        if (userId == account->userId &&
            std::find(providers.begin(), providers.end(), provider) == providers.end())
            providers.push_back(provider);
    }
    reply["connected_with"] = providers;
    reply["daily_challenges"] = DailyChallengeDates(*account);
    Json tests = Json::array();
    for (const auto& [test, group] : account->abTests) tests.push_back({{"test", test}, {"group", group}});
    reply["ab_tests"] = tests;
    reply["reward_info"] = {{"games", account->chapterGames}, {"experience", account->chapterExperience}};
    // The reply carries one total: counts of 3, 0 and 4 give 7.
    int64_t won = 0;
    for (int64_t games : account->gamesWon) won += games;
    reply["games_won"] = won;
    return outcome;
}

}  // namespace

void AddAccountLinkEndPoints(EndPointTable& io_table) {
    using F = E_KeyForm;
    io_table["account_connect"] = {
        {{"provider", F::Text}, {"id", F::Text}, {"email", F::Text}, {"token", F::Text}}, false, Connect};
    io_table["account_recover"] = {
        {{"provider", F::Text}, {"id", F::Text}, {"token", F::Text}, {"email", F::Text}}, false, Recover};
    io_table["account_disconnect"] = {{{"provider", F::Text}}, false, Disconnect};
}

}  // namespace gridlark::testserver
