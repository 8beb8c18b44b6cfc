// The local game server's world: what an account starts with, how each report changes its balances,
// that a database file keeps all of it (and the answered signatures) across a restart, that amounts
// are range-checked and never wrap, and its clock.
#include <fstream>

#include "ClockSpan.h"
#include "NetTestKit.h"
#include "RequestProcessor.h"
#include "ServerClock.h"

namespace gridlark::platform {
namespace {

using namespace nettest;
using testserver::ConnectionState;
using testserver::RequestProcessor;

// One player's connection to a processor: registered and authenticated, requests numbered in order.
class Player {
  public:
    // Registers a new account and authenticates it, in that order, since the second step sends the
    // id and token from the first.
    explicit Player(RequestProcessor& p_server) : _server(p_server) {
        Json registered = Send("user_register", RegisterKeys());
        userId = registered["user_id"].get<int64_t>();
        token = registered["access_token"].get<std::string>();
        Authenticate();
    }
    // Takes up an account that already exists and sends nothing; the caller has to call
    // Authenticate itself. p_nextId lets a test go on with request ids well above those used
    // earlier.
    Player(RequestProcessor& p_server, int64_t p_userId, std::string p_token, int p_nextId)
        : userId(p_userId), token(std::move(p_token)), _server(p_server), _nextId(p_nextId) {}

    // Returns the reply so that a test can also look at a refusal, as for a deleted account.
    Json Authenticate() {
        return Send("user_auth",
                    Json{{"user_id", userId}, {"access_token", token}, {"app_version", "1.0.0"}});
    }
    // Makes the text without sending it and uses up a request number, except for registration and
    // authentication, which carry "-1". A test can keep the text and send the very same request
    // twice.
    std::string Signed(const std::string& p_endPoint, const Json& p_keys) {
        const bool direct = p_endPoint == "user_register" || p_endPoint == "user_auth";
        return SignedRequest(p_endPoint, p_keys, direct ? "-1" : std::to_string(_nextId++));
    }
    // Sends a finished text as it stands, valid or not. The result is a null Json when the server
    // gives no reply.
    Json SendText(const std::string& p_text) {
        std::optional<testserver::Outgoing> out = _server.Handle(_connection, p_text);
        return out ? Json::parse(out->text) : Json();
    }
    Json Send(const std::string& p_endPoint, const Json& p_keys = Json::object()) {
        return SendText(Signed(p_endPoint, p_keys));
    }
    // coins, experience, hints, bombs, magic notes as the next reload gives them.
    std::vector<int64_t> Balances() {
        // The balances come from a request of its own, so calling this also uses up a request
        // number.
        Json reload = Send("user_reload");
        const Json& inventory = reload["inventory"];
        return {reload["coins"], reload["experience"], inventory["booster_hint"], inventory["booster_bomb"],
                inventory["booster_magic_note"]};
    }

    int64_t userId = 0;
    std::string token;

  private:
    RequestProcessor& _server;
    ConnectionState _connection;
    int _nextId = 1;
};

// A won game in which the experience and the claim can vary. The reward_claimed key is left out,
// not sent as 0, when nothing is claimed.
Json Win(int p_experience, bool p_claimed = false) {
    Json keys{{"type", "normal"},
              {"difficulty", "1"},
              {"time", "120"},
              {"experience", std::to_string(p_experience)},
              {"mistakes", "0"}};
    if (p_claimed) keys["reward_claimed"] = 1;
    return keys;
}

// Works on its own copy of the keys and replaces a value that is already there, so one field of a
// good report can be spoiled.
Json WithKey(Json p_keys, const char* p_key, Json p_value) {
    p_keys[p_key] = std::move(p_value);
    return p_keys;
}

TEST(TestServerWorld, ANewAccountStartsWithTheGamesOwnDefaults) {
    RequestProcessor server(GRIDLARK_SIGNING_CONSTANT, true);
    Player player(server);
    // These values are the base of the table in the next test, where each case starts from a new
    // account.
    EXPECT_EQ(player.Balances(), (std::vector<int64_t>{1000, 0, 5, 3, 5}));
}

TEST(TestServerWorld, EachReportChangesTheBalancesAsTheGameDoes) {
    // The balances are absolute, not differences. A bought bomb costs 300 coins and is used at
    // once, so the stock stays at 3. A tripled chest of 50 adds 100, the two extra shares.
    // Consuming 1500 of 1000 coins stops at 0. The coins sent with hints or bombs watched for are
    // not deducted.
    struct Case {
        const char* name;
        const char* endPoint;
        Json keys;
        std::vector<int64_t> balances;  // coins, experience, hints, bombs, magic notes after it
    } cases[] = {
        {"a win adds its experience", "level_complete", Win(70), {1000, 70, 5, 3, 5}},
        {"a hint from the stock",
         "booster_use",
         {{"type", "hint"}, {"currency", "inventory"}},
         {1000, 0, 4, 3, 5}},
        {"a bomb bought", "booster_use", {{"type", "bomb"}, {"currency", "coins"}}, {700, 0, 5, 3, 5}},
        {"a magic note bought",
         "booster_use",
         {{"type", "magic_note"}, {"currency", "coins"}},
         {700, 0, 5, 3, 5}},
        {"hints watched for", "collect_hints", {{"amount", 5}, {"coins", "225"}}, {1000, 0, 10, 3, 5}},
        {"bombs watched for", "collect_bombs", {{"amount", 2}, {"coins", "600"}}, {1000, 0, 5, 5, 5}},
        {"the result reward doubled", "level_reward_double", {{"amount", "60"}}, {1060, 0, 5, 3, 5}},
        {"a doubled coin gift",
         "daily_gift",
         {{"item", "coins"}, {"amount", 40}, {"multiplier", 2}},
         {1080, 0, 5, 3, 5}},
        {"a bomb gift",
         "daily_gift",
         {{"item", "booster_bomb"}, {"amount", 2}, {"multiplier", 1}},
         {1000, 0, 5, 5, 5}},
        {"a magic note gift is only reported",
         "daily_gift",
         {{"item", "booster_magic_note"}, {"amount", 2}, {"multiplier", 1}},
         {1000, 0, 5, 3, 5}},
        {"free coins", "free_coins", Json::object(), {1050, 0, 5, 3, 5}},
        {"a second chance for coins", "second_chance", {{"currency", "coins"}}, {900, 0, 5, 3, 5}},
        {"a second chance for an ad", "second_chance", {{"currency", "ad"}}, {1000, 0, 5, 3, 5}},
        {"a win streak continued", "win_streak_continue", {{"currency", "coins"}}, {900, 0, 5, 3, 5}},
        {"a week of the streak counter",
         "special_reward",
         {{"item", "coins"}, {"amount", "200"}},
         {1200, 0, 5, 3, 5}},
        {"a streak recovered", "special_consume", {{"item", "coins"}, {"amount", "1500"}}, {0, 0, 5, 3, 5}},
        {"a chest", "roadmap_reward_claim", {{"item", "booster_hint"}, {"amount", 3}}, {1000, 0, 8, 3, 5}},
        {"a chest tripled", "roadmap_reward_triple", {{"item", "coins"}, {"amount", 50}}, {1100, 0, 5, 3, 5}},
        {"a tower gift", "win_streak_reward_claim", {{"position", "2"}}, {1050, 0, 5, 3, 5}},
        {"an ad seen", "ad_view", {{"type", "rewarded"}, {"revenue", "0.010000"}}, {1000, 0, 5, 3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each case, so no case sees the balances left by another.
        RequestProcessor server(GRIDLARK_SIGNING_CONSTANT, true);
        Player player(server);
        Json reply = player.Send(c.endPoint, c.keys);
        EXPECT_EQ(reply["response"], c.endPoint) << reply.dump();
        EXPECT_EQ(player.Balances(), c.balances);
        // The server also records requests it finds at fault; a proper report must leave that list
        // empty.
        EXPECT_TRUE(server.Violations().empty());
    }
}

TEST(TestServerWorld, AClaimedChapterPaysItsGamesAndTheirAverageExperience) {
    RequestProcessor server(GRIDLARK_SIGNING_CONSTANT, true);
    Player player(server);
    for (int experience : {60, 70, 80, 90}) player.Send("level_complete", Win(experience));
    // The claiming win belongs to the chapter it closes: 60 + 70 + 80 + 90 + 101 = 401 experience
    // over 5 games. 401 / 5 is 80.2, rounded down to 80, so the coins become 1000 + 25 + 80 =
    // 1105.
    player.Send("level_complete", Win(101, true));
    // 5 games x 5 coins + floor(401 / 5) experience on average.
    EXPECT_EQ(player.Balances(), (std::vector<int64_t>{1000 + 25 + 80, 401, 5, 3, 5}));
    player.Send("level_complete", Win(50));
    player.Send("level_complete", Win(50, true));
    // Two games of 50 pay 2 x 5 coins plus an average of 50. If the first chapter were still
    // counted, it would be 7 games, 35 coins and an average of 71.
    EXPECT_EQ(player.Balances()[0], 1105 + 10 + 50) << "the next chapter counts from its own first game";
}

TEST(TestServerWorld, AmountsOutOfRangeOrPastTheLargestBalanceAreRefusedAndChangeNothing) {
    RequestProcessor server(GRIDLARK_SIGNING_CONSTANT, true);
    Player player(server);
    // Brings the coins to 1000 + 2147482600 = 2147483600, which is 47 below the largest signed
    // 32-bit number. The 50 free coins in the first case are then already too many.
    player.Send("special_reward", {{"item", "coins"}, {"amount", "2147482600"}});
    const std::vector<int64_t> before = player.Balances();
    // The cases below depend on this exact balance, so the test stops here if it is wrong.
    ASSERT_EQ(before[0], 2147483600);
    // The cases cover both ends of the range and several stages. The multiplied gift has an amount
    // that fits by itself, but the product 200000000000 does not. The claimed win would pay 5 +
    // 100 coins; it is refused as a whole, so its 100 experience is not added either.
    struct Case {
        const char* name;
        const char* endPoint;
        Json keys;
    } cases[] = {
        {"coins past the largest balance", "free_coins", Json::object()},
        {"a gift past it", "daily_gift", {{"item", "coins"}, {"amount", 1000}, {"multiplier", 1}}},
        {"a gift multiplied past it",
         "daily_gift",
         {{"item", "coins"}, {"amount", 2000000000}, {"multiplier", 100}}},
        {"an amount past any balance", "level_reward_double", {{"amount", "2147483648"}}},
        {"an amount past 64 bits", "level_reward_double", {{"amount", "99999999999999999999"}}},
        {"a negative amount", "special_consume", {{"item", "coins"}, {"amount", "-5"}}},
        {"a negative number", "collect_hints", {{"amount", -4}, {"coins", "0"}}},
        {"no number", "level_reward_double", {{"amount", "12abc"}}},
        {"experience out of range", "level_complete", WithKey(Win(0), "experience", "-1")},
        {"a win whose chapter overflows the coins", "level_complete", Win(100, true)},
        {"an unknown item", "roadmap_reward_claim", {{"item", "booster_gold"}, {"amount", 1}}},
        {"a switch that is no switch", "settings_update", {{"sound_fx", "7"}}},
        {"a tower gift off the tower", "win_streak_reward_claim", {{"position", "99"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One server takes all the cases and its list of violations grows, so the count is
        // compared with the one just before the request.
        const size_t violations = server.Violations().size();
        Json reply = player.Send(c.endPoint, c.keys);
        EXPECT_EQ(reply["response"], "error");
        EXPECT_EQ(reply["error"], "invalid_value");
        EXPECT_EQ(server.Violations().size(), violations + 1);
        // Compares all five balances, which would show a report that was applied in part before
        // the refusal.
        EXPECT_EQ(player.Balances(), before);
    }
    player.Send("booster_use", {{"type", "hint"}, {"currency", "inventory"}});
    EXPECT_EQ(player.Balances()[2], 4) << "the account still takes good reports";
}

TEST(TestServerWorld, ADatabaseFileKeepsTheWorldAndItsAnsweredRequestsAcrossARestart) {
    TempFolder folder;
    const std::string file = folder.File("world.db");
    int64_t userId = 0;
    std::string token;
    std::string earlier;
    std::vector<int64_t> balances;
    {
        // The block destroys this server before the next one opens the file, so what is found
        // afterwards was read from the file.
        RequestProcessor server(GRIDLARK_SIGNING_CONSTANT, true, file);
        Player player(server);
        userId = player.userId;
        token = player.token;
        player.Send("level_complete", Win(70));
        player.Send("booster_use", {{"type", "bomb"}, {"currency", "inventory"}});
        player.Send("settings_update", {{"dark_mode", "1"}});
        player.Send("ab_test", {{"test", "daily_streak_counter"}, {"group", "B"}});
        // The signed text is kept so that the identical request, with the same id and signature,
        // can be sent again after the restart.
        earlier = player.Signed("collect_hints", {{"amount", 2}, {"coins", "100"}});
        player.SendText(earlier);
        balances = player.Balances();
        // 70 experience from the win, hints 5 + 2 = 7 and bombs 3 - 1 = 2. The 100 coins named in
        // the hint report are not taken off.
        ASSERT_EQ(balances, (std::vector<int64_t>{1000, 70, 7, 2, 5}));
    }
    RequestProcessor server(GRIDLARK_SIGNING_CONSTANT, true, file);
    // Nothing is registered here: the id and token from before the restart must be enough.
    // Numbering starts at 100, clear of the requests sent earlier.
    Player player(server, userId, token, 100);
    EXPECT_EQ(player.Authenticate()["response"], "user_auth") << "the stored account and token are known";
    EXPECT_EQ(player.Balances(), balances);
    EXPECT_EQ(player.Send("user_reload")["settings"]["dark_mode"], 1);
    // The answer shows that the server remembers the request across the restart; without that, the
    // hints would go from 7 to 9.
    EXPECT_EQ(player.SendText(earlier)["response"], "already_processed");
    EXPECT_EQ(player.Balances(), balances) << "a replay after the restart changes nothing";
    const std::optional<testserver::Account> account = server.FindAccount(userId);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->abTests.at("daily_streak_counter"), "B");
    // The win, the bomb, the setting, the test group and the hints make five. Reloads and the
    // replayed hint report are not among them.
    EXPECT_EQ(account->reports.size(), 5u);
    EXPECT_EQ(account->gamesWon[0], 1);

    Player newcomer(server);
    EXPECT_GT(newcomer.userId, userId) << "ids are not given twice";
    server.DeleteAccount(userId);
    // The other server still has the file open and has not shut down, so the deletion must already
    // be in the file for this one to see it.
    RequestProcessor again(GRIDLARK_SIGNING_CONSTANT, true, file);
    Player forgotten(again, userId, token, 200);
    EXPECT_EQ(forgotten.Authenticate()["error"], "authentication_failure")
        << "a deleted account stays deleted";
}

TEST(TestServerWorld, AFileThatIsNoDatabaseIsRefusedAtStart) {
    TempFolder folder;
    std::ofstream(folder.File("world.db")) << "not a database, just text that is long enough to be read";
    // The processor opens the file in its constructor, so the failure shows up as an exception
    // there and not at the first request.
    EXPECT_THROW(RequestProcessor(GRIDLARK_SIGNING_CONSTANT, true, folder.File("world.db")),
                 std::runtime_error);
}

// Builds nested empty arrays as text: Deep(2) is "[[]]". No JSON value is made, so the depth costs
// just memory for the characters.
std::string Deep(size_t p_levels) { return std::string(p_levels, '[') + std::string(p_levels, ']'); }

// An unsigned or signed text nested a million levels deep, and one of 4 MB, are refused before they are
// parsed; what is kept of them is a short prefix.
TEST(TestServerWorld, DeepAndHugeRequestsAreRefusedUnparsedAndKeptShort) {
    RequestProcessor server(GRIDLARK_SIGNING_CONSTANT, true);
    Player player(server);
    // A million levels stay plain text throughout the test. The signed cases have to pass through
    // Json::parse on the test's side and therefore use 100 and 17 levels.
    const std::string deep = Deep(1000000);
    const std::string signedDeep = SignedRequest("level_start", {{"type", Json::parse(Deep(100))}}, "50");
    const std::string nearlyFlat = SignedRequest("level_start", {{"type", Json::parse(Deep(17))}}, "51");
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"unsigned, a million levels", "{\"request\":\"user_reload\",\"x\":" + deep + "}"},
        {"signed, a hundred levels", signedDeep},
        {"signed, one level past the bound", nearlyFlat},
        {"4 MB", "{\"request\":\"user_reload\",\"x\":\"" + std::string(4 << 20, 'a') + "\"}"},
        {"a million levels, bare", deep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json reply = player.SendText(c.text);
        EXPECT_EQ(reply["error"], "invalid_value");
        // The last entry belongs to the request just sent. Even the 4 MB text leaves no more than
        // 4100 bytes in either list.
        EXPECT_LE(server.Violations().back().text.size(), 4100u);
        EXPECT_LE(server.ReceivedTexts().back().size(), 4100u);
    }
    // The same player on the same connection is still answered after the refusals.
    EXPECT_EQ(player.Send("user_reload")["response"], "user_reload");
}

TEST(TestServerWorld, ClockSpansAndEventTimesFollowTheServerClock) {
    using std::chrono::seconds;
    // A missing value means that the text is refused. Units add up, as in "1d12h": 24 + 12 = 36
    // hours. A number without a unit, a unit without a number, an unknown unit, a sign in the
    // middle and a far too long span are refused.
    struct Span {
        const char* text;
        std::optional<seconds> value;
    } spans[] = {
        {"12h", seconds(12 * 3600)},   {"3d", seconds(3 * 86400)},  {"-90m", seconds(-90 * 60)},
        {"1d12h", seconds(36 * 3600)}, {"+45s", seconds(45)},       {"", std::nullopt},
        {"12", std::nullopt},          {"h", std::nullopt},         {"3w", std::nullopt},
        {"1d-2h", std::nullopt},       {"99999999d", std::nullopt},
    };
    for (const Span& span : spans) EXPECT_EQ(testserver::ParseClockSpan(span.text), span.value) << span.text;

    // An ISO week belongs to the year of its Thursday. The Thursday after this Monday is
    // 2026-01-01, so the last days of December already count as week 1 of 2026.
    EXPECT_EQ(testserver::IsoWeekText(1766966400), "2026.01");       // Monday 2025-12-29
    EXPECT_EQ(testserver::IsoWeekText(1735516800), "2025.01");       // Monday 2024-12-30
    EXPECT_EQ(testserver::IsoWeekText(1704326400), "2024.01");       // Thursday 2024-01-04
    const Json atStart = testserver::RoadmapEventTimes(1766361600);  // Monday 2025-12-22, an event's first
    // The same event seen one day later: its week must stay the same while the time left shrinks
    // by 86400 seconds.
    const Json dayLater = testserver::RoadmapEventTimes(1766361600 + 86400);
    EXPECT_EQ(atStart["event_week"], "2025.52");
    EXPECT_EQ(atStart["event_starts"], 0);
    // At the first moment the time left equals the whole length, so event_ends is a remaining time
    // and not a date.
    EXPECT_EQ(atStart["event_length"].get<int64_t>(), atStart["event_ends"].get<int64_t>()) << atStart.dump();
    EXPECT_EQ(dayLater["event_ends"].get<int64_t>(), atStart["event_ends"].get<int64_t>() - 86400);
    EXPECT_EQ(dayLater["event_week"], atStart["event_week"]);

    RequestProcessor server(GRIDLARK_SIGNING_CONSTANT, true);
    Player player(server);
    // The remaining seconds of a weekly event by the server's clock, read once before and once
    // after the clock is moved.
    const int64_t now = player.Send("user_reload")["win_streak_event"]["event_ends"];
    server.SetClockOffset(seconds(3600));
    const int64_t later = player.Send("user_reload")["win_streak_event"]["event_ends"];
    // Adding a week and taking the remainder covers an event that ends within that hour. With 1800
    // seconds left, the next event has 603000 left an hour later, and 1800 - 603000 + 604800 is
    // still 3600.
    EXPECT_EQ((now - later + 7 * 86400) % (7 * 86400), 3600) << "an hour later by the server's clock";
}

}  // namespace
}  // namespace gridlark::platform
