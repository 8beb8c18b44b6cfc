// Every end point's reply with each of its values, at any depth, replaced by a value of every wrong kind:
// each reader logs what it cannot take and keeps its own value; no reply handler throws, and the game
// still takes a good reply afterwards. A handler that throws all the same costs only itself the reply.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "BackendTestKit.h"
#include "services/UserAuthRegisterAPI.h"
#include "services/UserDataAPI.h"
#include "services/UserInventorySO.h"

namespace gridlark {
namespace {

using platform::Json;

// A reply of each end point as the server gives it, with every key it may carry.
struct Sample {
    // Written into the reply as its response value, which decides the handlers that get it.
    const char* endPoint;
    // The response and request_id keys are left out here because the test adds them to every
    // sample.
    const char* payload;
};

// The values are of kinds the readers accept, so that replacing one leaves exactly one wrong. The
// pieces of a payload are joined into one text by the language, so a comma missing at the end of a
// piece makes the JSON invalid. A payload without keys, such as the one of free_coins, is still
// exercised through the two keys the test adds.
constexpr Sample kSamples[] = {
    {"user_register",
     R"({"user_id":5,"access_token":"a-b-c","recoverable_account":{"user_id":7,"access_token":"x-y",)"
     R"("username":"Old","games_played":3,"games_won":2,"connected_with":["google"],)"
     R"("ab_tests":[{"test":71,"group":"B"}],"reward_info":{"games":2,"experience":50},)"
     R"("daily_challenges":["2026-12-20"]}})"},
    {"user_auth", R"({"update_available":0,"cmp":0,"cmp_personalized":1})"},
    {"user_reload",
     R"({"coins":600,"experience":80,"country":"DE","ads_removed":0,)"
     R"("inventory":{"booster_hint":4,"booster_bomb":2,"booster_magic_note":1},)"
     R"("settings":{"language":"de","username":"Bea","avatar":3,"avatar_background":1,"dark_mode":"0",)"
     R"("sound_fx":1,"vibrations":1,"show_time":1,"lightning_mode":0,"magic_note":1,"show_scores":1,)"
     R"("limit_mistakes":1,"hide_candidates":0,"highlight_cells":1,"highlight_numbers":1,)"
     R"("autoremove_notes":1,"push_notifications":1},"friend_code":"GL77",)"
     R"("friend_rewards":[{"friend_id":9,"reward":"available"}],"club_id":4,"club_name":"Owls",)"
     R"("club_color":2,"club_icon":3,"club_role":"member",)"
     R"("roadmap_event":{"event_week":"2026.51","event_starts":"2026-12-14 00:00:00","event_length":14,)"
     R"("event_ends":"2026-12-28 00:00:00"},)"
     R"("win_streak_event":{"event_starts":"2026-12-14 00:00:00","event_length":14,)"
     R"("event_ends":"2026-12-28 00:00:00"},"firebase_event":"day_3"})"},
    {"level_start", R"({"ask_level_feedback":1})"},
    {"level_complete", R"({"roadmap_event":{"progress":3,"position":12}})"},
    {"second_chance", R"({"coins":400})"},
    {"win_streak_continue", R"({"coins":300})"},
    {"free_coins", R"({})"},
    {"settings_update", R"({"username":"Cy","avatar":2,"avatar_background":1})"},
    {"player_profile",
     R"({"username":"Di","avatar":2,"avatar_background":1,"country":"PL","playing_since":7200,)"
     R"("experience":900,"club_id":4,"club_name":"Owls","club_color":2,"club_icon":3,)"
     R"("statistics":[{"type":"normal","difficulty":1,"games_started":5,"games_won":4,)"
     R"("games_won_perfect":2,"best_time":90,"average_time":120,"current_streak":1,"best_streak":3},)"
     R"({"type":"daily_challenges","difficulty":5,"games_started":2,"games_won":1,"trophies_won":1,)"
     R"("days_streak":1}],"roadmap_medals":[{"week":"2026.51","medal":"gold"}]})"},
    {"roadmap_event",
     R"({"event_week":"2026.51","event_starts":"2026-12-14 00:00:00","event_length":14,)"
     R"("event_ends":"2026-12-28 00:00:00","progress":3,"position":12,)"
     R"("players":[{"user_id":9,"username":"Ed","avatar":1,"avatar_background":0,"progress":4}]})"},
    {"win_streak_event",
     R"({"tree_height":20,"rewards":[{"position":5,"rewards":[{"item":"coins","amount":50}]}],)"
     R"("claimed":[5]})"},
    {"win_streak_reward_claim", R"({"claimed":[5]})"},
    {"leaderboards",
     R"({"country":"DE","month_experience":120,"month_world":[{"user_id":9,"username":"Ed","avatar":1,)"
     R"("avatar_background":0,"avatar_url":"","experience":50,"position":1,"is_self":0}],)"
     R"("month_country":[],"alltime_world":[],"alltime_country":[]})"},
    {"club_create", R"({"club_id":4})"},
    {"club_profile",
     R"({"club_name":"Owls","club_description":"Hi","club_color":2,"club_icon":3,"member_count":1,)"
     R"("experience_required":0,"auto_leave":0,"club_experience":10,"helps":0,"kicked_recently":0,)"
     R"("join_type":"open","members":[{"username":"Ed","user_id":9,"avatar":1,"avatar_background":0,)"
     R"("role":"leader","self":0,"helps":0,"experience":10}]})"},
    {"club_list",
     R"({"clubs":[{"club_id":4,"club_name":"Owls","club_color":2,"club_icon":3,"join_type":"open",)"
     R"("experience_required":0,"member_count":1,"pending":0}]})"},
    {"club_chats",
     R"({"member_count":1,"online_count":1,"help_request_wait":0,"chats":[{"chat_id":1,)"
     R"("chat_type":"text","user_id":9,"username":"Ed","avatar":1,"avatar_background":0,"self":0,)"
     R"("time_ago":5,"data":{"data":"hi","received":0,"already_helped":0}}],"pending":[]})"},
    {"club_activity",
     R"({"chat_id":2,"chat_type":"join","user_id":9,"username":"Ed","avatar":1,"avatar_background":0,)"
     R"("self":1,"time_ago":0,"data":{"data":"","received":0,"already_helped":0,"club_id":4,)"
     R"("club_name":"Owls","club_color":2,"club_icon":3,"club_role":"member"}})"},
    {"account_connect", R"({"status":"connected"})"},
    {"account_recover",
     R"({"user_id":7,"access_token":"x-y","connected_with":["google"],"daily_challenges":[],)"
     R"("ab_tests":[],"reward_info":{"games":2,"experience":50},"games_won":2})"},
    {"already_processed", R"({})"},
    {"error", R"({"error":"help_is_full"})"},
};

// Values of every kind, each wrong somewhere: numbers out of every field's range, a fraction, a text,
// a truth value, null, and containers holding wrong kinds again.
std::vector<Json> WrongValues() {
    // 4000000000 fits 32 unsigned bits but is above 2147483647, the largest int32_t, so a reader
    // that narrowed it without a check would end up with a negative number. The last two entries
    // are containers, which test readers that look inside a value before checking its kind.
    return {Json(-1),
            Json(4000000000u),
            Json(1.5),
            Json("x"),
            Json(true),
            Json(nullptr),
            Json::array({1, "a", Json::object()}),
            Json{{"a", Json::array({nullptr})}}};
}

// The pointer of every value under the node, containers and their contents alike.
void CollectPaths(const Json& p_node, const Json::json_pointer& p_at,
                  std::vector<Json::json_pointer>& o_paths) {
    // Walks the tree depth first and records a container before its contents, so it is replaced as
    // a whole and also from within. For {"claimed":[5]} the result is /claimed and then
    // /claimed/0. The root gets no pointer of its own, so a hostile reply is always still an
    // object.
    if (p_node.is_object()) {
        for (const auto& [key, value] : p_node.items()) {
            o_paths.push_back(p_at / key);
            CollectPaths(value, p_at / key, o_paths);
        }
    } else if (p_node.is_array()) {
        // An empty array adds nothing here; its own pointer was already recorded by the caller.
        for (size_t i = 0; i < p_node.size(); ++i) {
            o_paths.push_back(p_at / i);
            CollectPaths(p_node[i], p_at / i, o_paths);
        }
    }
}

// The game runs without a server in these tests: replies are raised by hand through Receive, which
// allows ones that no server would send.
class HostileRepliesTest : public testing::BackendFixture {
  protected:
    HostileRepliesTest() { StartGame(); }

    static constexpr int32_t kOwnId = 100;

    // The reply goes to the handlers as the socket hands it over; a frame lets what it started run.
    void Receive(const Json& p_reply) {
        // The reply is turned back into text, so it passes through the same parsing as one from
        // the network.
        WebSocketsManager::OnWebSocketMessageReceived.Raise(p_reply.dump());
        engine().Frame();
    }
    // A profile reply routes by the player asked for: the own, or another player's.
    void AskForProfile(bool p_own) {
        // Both ids are set again before every reply, because an earlier one, such as user_register
        // with its own user_id, may have changed the player's id.
        User().userId = kOwnId;
        // With kOwnId at 100, asking for 100 takes the path of the own profile and asking for 101
        // that of another player.
        ApiManager::UserData()->RequestedProfileUserID = p_own ? kOwnId : kOwnId + 1;
    }
};

// Runs every sample through every path and every wrong value, one replacement at a time, all in
// the same running game. State left behind by one hostile reply is therefore present when the next
// arrives, and the good reply at the end shows that the game survived the whole series.
TEST_F(HostileRepliesTest, AWrongKindOfValueAnywhereInAnyReplyIsLoggedAndNeverEndsTheGame) {
    const std::vector<Json> wrong = WrongValues();
    size_t replies = 0;
    for (const Sample& sample : kSamples) {
        Json reply = Json::parse(sample.payload);
        // Added before the paths are collected, so these two keys are replaced as well, which
        // covers replies that name no known end point or request.
        reply["response"] = sample.endPoint;
        reply["request_id"] = "3";
        std::vector<Json::json_pointer> paths;
        CollectPaths(reply, Json::json_pointer(), paths);
        for (const bool own : {true, false}) {
            // Whose profile was asked for makes a difference to player_profile alone, so the other
            // samples run once.
            if (!own && std::string(sample.endPoint) != "player_profile") continue;
            for (const Json::json_pointer& path : paths) {
                for (const Json& value : wrong) {
                    // A fresh copy each time keeps the rest of the reply good, so a failure points
                    // to one path and one value.
                    Json hostile = reply;
                    hostile[path] = value;
                    AskForProfile(own);
                    Receive(hostile);
                    ++replies;
                }
            }
        }
    }
    // Guards against a loop that silently covers little: with eight wrong values, more than 2000
    // replies means more than 250 paths tried.
    EXPECT_GT(replies, 2000u);
    // The text after the check is built only when it fails, and then lists the log lines of the
    // handlers that threw.
    EXPECT_EQ(log.Count("reply handler failed"), 0u) << [&] {
        std::string failed;
        for (const std::string& line : log.Lines())
            if (line.find("reply handler failed") != std::string::npos) failed += line + "\n";
        return failed;
    }();
    // Without this the test would also pass if the readers took wrong values silently or the
    // replies reached no reader.
    EXPECT_GT(log.Count("instead of"), 0u) << "the readers say what they did not take";

    // 777 occurs in no sample, so the balance can only come from this reply.
    Receive(Json{{"response", "user_reload"}, {"request_id", "4"}, {"coins", 777}});
    EXPECT_EQ(DataManager::UserInventory()->Coins(), 777) << "a good reply still applies";
}

// Three listeners share one end point, and the first two throw in different ways. The recorded
// calls show that all three still ran, in the order they were registered.
TEST_F(HostileRepliesTest, AHandlerThatThrowsCostsOnlyItselfTheReply) {
    std::vector<std::string> calls;
    // Kept in a named variable so that the subscription object lives until the end of the test.
    platform::Subscription first =
        ApiManager::AddResponseListener(E_WssEndPoint::level_start, [&](const Json&) {
            calls.push_back("first");
            throw std::runtime_error("unreadable");
        });
    probe->RegisterAPIListener(E_WssEndPoint::level_start, [&](const Json&) {
        calls.push_back("module");
        // An int is no std::exception and has no message, so a handler guard that caught only
        // std::exception would let it through.
        throw 42;
    });
    platform::Subscription last = ApiManager::AddResponseListener(
        E_WssEndPoint::level_start, [&](const Json&) { calls.push_back("last"); });
    probe->SendAPIRequest(E_WssEndPoint::level_start);
    // The request just sent is the last in the queue; its id is needed so that the reply counts as
    // the answer to it.
    const int32_t id = Queue().requestList.back().requestId;
    Receive(Json{{"response", "level_start"}, {"request_id", std::to_string(id)}});
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "module", "last"}));
    EXPECT_TRUE(
        log.Contains("[API Manager] A level_start reply handler failed and the reply is dropped "
                     "for it: unreadable"));
    // One line for each listener that threw, so the int is logged as well, although the text after
    // the common beginning is checked for the first alone.
    EXPECT_EQ(log.Count("[API Manager] A level_start reply handler failed"), 2u);
    // Had the failure left the request open, it would still count as waiting for an answer.
    EXPECT_TRUE(Queue().requestList.back().isProcessed) << "the reply still answers its request";
}

}  // namespace
}  // namespace gridlark
