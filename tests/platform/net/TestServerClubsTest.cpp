// The local game server's clubs, driven by several players on one processor: founding, joining open and
// by request, the leader's rights, the chat log and its pushes with "self" for each recipient, help
// requests up to their limit, the 4-hour wait on the server's clock, and literal search.
#include <set>

#include "NetTestKit.h"
#include "RequestProcessor.h"
#include "WorldStore.h"
#include "support/TempFolder.h"

namespace gridlark::platform {
namespace {

using namespace nettest;
using testserver::ConnectionState;
using testserver::RequestProcessor;

// One registered, authenticated player; every reply keeps the pushes it sent to others.
class ClubPlayer {
  public:
    // Registration has to come first because its reply supplies the user id and access token that
    // the authentication sends. Both go through the one _connection, so later calls run on an
    // authenticated connection. An error reply to the registration has no user id, and get would
    // throw here.
    ClubPlayer(RequestProcessor& p_server, const std::string& p_device) : _server(p_server) {
        Json registered = Call("user_register", RegisterKeys(p_device)).reply;
        userId = registered["user_id"].get<int64_t>();
        Call("user_auth", Json{{"user_id", userId},
                               {"access_token", registered["access_token"].get<std::string>()},
                               {"app_version", "1.0.0"}});
    }

    // What one request caused: the reply to the sender, null when the server returned nothing, and
    // the pushes as pairs of recipient id and parsed message, in the order the server gave them.
    struct Answer {
        Json reply;
        std::vector<std::pair<int64_t, Json>> pushes;
        // Returns the first push addressed to the user, or a null Json when there is none, so an
        // expectation on one of its fields fails instead of passing by accident.
        Json PushFor(int64_t p_userId) const {
            for (const auto& [to, message] : pushes) {
                if (to == p_userId) return message;
            }
            return Json();
        }
    };
    Answer Call(const std::string& p_endPoint, const Json& p_keys = Json::object()) {
        // Registration and authentication go out with the id "-1" and take no number from _nextId,
        // so the first ordinary request of a player has the id 1.
        const bool direct = p_endPoint == "user_register" || p_endPoint == "user_auth";
        const std::string text = SignedRequest(p_endPoint, p_keys, direct ? "-1" : std::to_string(_nextId++));
        // The same ConnectionState is passed on each call; that is what carries the authentication
        // from the constructor to later requests.
        std::optional<testserver::Outgoing> out = _server.Handle(_connection, text);
        Answer answer;
        if (!out) return answer;
        answer.reply = Json::parse(out->text);
        for (auto& [to, message] : out->pushes) answer.pushes.emplace_back(to, Json::parse(message));
        return answer;
    }
    // Sends the request for real, so one that is accepted does change the world. The result is the
    // error code of an error reply and an empty string for another reply. A missing reply is null,
    // on which value() throws, so it cannot pass for success.
    std::string Error(const std::string& p_endPoint, const Json& p_keys = Json::object()) {
        Json reply = Call(p_endPoint, p_keys).reply;
        return reply.value("response", "") == "error" ? reply.value("error", "") : std::string();
    }

    int64_t userId = 0;

  private:
    // Borrowed, not owned: the processor has to outlive the player, and several players share one
    // processor.
    RequestProcessor& _server;
    // Separate for each player, which lets one processor tell the callers apart.
    ConnectionState _connection;
    int _nextId = 1;
};

// Builds the keys of a club form, used both to found and to edit. Numbers travel as decimal
// strings. The default join type lets a player in at once, while "by_request" makes the join wait
// for an answer.
Json Form(const std::string& p_name, const std::string& p_joinType = "anyone") {
    return {{"club_name", p_name},        {"club_description", "d"}, {"club_color", "13"}, {"club_icon", "2"},
            {"experience_required", "0"}, {"join_type", p_joinType}, {"auto_leave", "7"}};
}
Json Id(int64_t p_id) { return {{"club_id", std::to_string(p_id)}}; }
Json User(int64_t p_id) { return {{"user_id", std::to_string(p_id)}}; }

// The order of the members matters: the players' constructors already send requests to the server,
// so it must be declared before them, and it is destroyed after them. Each test gets a new fixture
// and therefore new accounts and no clubs.
class TestServerClubs : public ::testing::Test {
  protected:
    RequestProcessor server{GRIDLARK_SIGNING_CONSTANT, true};
    ClubPlayer leader{server, "device-1"};
    ClubPlayer second{server, "device-2"};

    // The founder is the fixture's leader, which is how that player gets the leader's role. If
    // founding is refused there is no club id in the reply and get throws, ending the test there.
    int64_t Found(const std::string& p_name, const std::string& p_joinType = "anyone") {
        return leader.Call("club_create", Form(p_name, p_joinType)).reply["club_id"].get<int64_t>();
    }
};

TEST_F(TestServerClubs, AnOpenClubTakesAJoinAndEveryMemberHearsIt) {
    const int64_t club = Found("Open");
    ClubPlayer::Answer join = second.Call("club_join", Id(club));
    EXPECT_EQ(join.reply["club_id"], club);
    // The leader sent nothing here; it learns of the join through the push that the second
    // player's request produced.
    const Json heard = join.PushFor(leader.userId);
    EXPECT_EQ(heard["response"], "club_activity");
    EXPECT_EQ(heard["chat_type"], "join");
    EXPECT_EQ(heard["user_id"], second.userId);
    // The line is about the second player, so for the leader, who receives it, self is 0.
    EXPECT_EQ(heard["self"], 0);

    Json profile = second.Call("club_profile", Id(club)).reply;
    // The founder counts as a member, so one join makes two. The list has the leader first and the
    // new member after it.
    EXPECT_EQ(profile["member_count"], 2);
    EXPECT_EQ(profile["members"][0]["role"], "leader");
    // In a profile self is relative to whoever asks, here the second player, who is the entry at
    // index 1.
    EXPECT_EQ(profile["members"][1]["self"], 1);
    Json reload = second.Call("user_reload").reply;
    EXPECT_EQ(reload["club_id"], club);
    EXPECT_EQ(reload["club_role"], "member");
}

TEST_F(TestServerClubs, AJoinByRequestWaitsForTheLeaderWhoseAcceptTellsTheApplicantItsClub) {
    const int64_t club = Found("Closed", "by_request");
    second.Call("club_join", Id(club));
    // The reply to the join is not looked at; the waiting state is read from two sides instead:
    // the club list marks the club as pending for this player, while the player's own reload still
    // shows no club.
    EXPECT_EQ(second.Call("club_list").reply["clubs"][0]["pending"], 1);
    EXPECT_EQ(second.Call("user_reload").reply["club_id"], 0);
    // Only the leader answers a request.
    EXPECT_EQ(second.Error("club_accept", User(second.userId)), "invalid_value");
    Json chats = leader.Call("club_chats").reply;
    // An assertion that stops the test, since the next line reads element 0.
    ASSERT_EQ(chats["pending"].size(), 1u);
    EXPECT_EQ(chats["pending"][0]["user_id"], second.userId);

    ClubPlayer::Answer accepted = leader.Call("club_accept", User(second.userId));
    // The leader sends the accept, but the resulting line is a join by the applicant. That is why
    // self is 1 for the applicant and 0 for the leader, although the leader made the request.
    const Json own = accepted.PushFor(second.userId);
    EXPECT_EQ(own["chat_type"], "join");
    EXPECT_EQ(own["self"], 1);
    // The applicant's push carries the club's id, name and role, so it learns of its membership
    // without a reload.
    EXPECT_EQ(own["data"]["club_id"], club);
    EXPECT_EQ(own["data"]["club_name"], "Closed");
    EXPECT_EQ(own["data"]["club_role"], "member");
    EXPECT_EQ(accepted.PushFor(leader.userId)["self"], 0);
}

TEST_F(TestServerClubs, ARejectedApplicantStaysOutside) {
    const int64_t club = Found("Closed", "by_request");
    second.Call("club_join", Id(club));
    // A rejection produces no push, not even to the applicant, who sees the outcome in the reload
    // below. The request also disappears from the leader's pending list.
    EXPECT_TRUE(leader.Call("club_reject", User(second.userId)).pushes.empty());
    EXPECT_EQ(second.Call("user_reload").reply["club_id"], 0);
    EXPECT_TRUE(leader.Call("club_chats").reply["pending"].empty());
}

TEST_F(TestServerClubs, OnlyTheLeaderEditsAndKicksAndAKickedPlayerCannotComeBack) {
    const int64_t club = Found("Ours");
    second.Call("club_join", Id(club));
    // The second player is already a member at this point, so the refusal is about its role and
    // not about being outside the club.
    EXPECT_EQ(second.Error("club_edit", Form("Mine")), "invalid_value");
    EXPECT_EQ(second.Error("club_kick", User(leader.userId)), "invalid_value");
    // Reads the name back to show that the refused edit wrote nothing.
    EXPECT_EQ(leader.Call("club_profile", Id(club)).reply["club_name"], "Ours");

    ClubPlayer::Answer kick = leader.Call("club_kick", User(second.userId));
    // The kicked player still receives the line about its own removal, although the reload below
    // shows it without a club.
    EXPECT_EQ(kick.PushFor(second.userId)["chat_type"], "kick");
    EXPECT_EQ(kick.PushFor(second.userId)["self"], 1);
    EXPECT_EQ(second.Call("user_reload").reply["club_id"], 0);
    EXPECT_EQ(second.Call("club_profile", Id(club)).reply["kicked_recently"], 1);
    // The club is open to anyone, so the earlier kick is what makes this join fail.
    EXPECT_EQ(second.Error("club_join", Id(club)), "invalid_value");
}

TEST_F(TestServerClubs, ChatIdsRiseAndAreNeverReusedAndEachRecipientSeesItsOwnSelf) {
    const int64_t club = Found("Talk");
    second.Call("club_join", Id(club));
    ClubPlayer::Answer first = leader.Call("club_chat", Json{{"text", "<b>hi</noparse>"}});
    // The sender gets its own line as a push too, marked with self 1; the other member gets the
    // same line with self 0.
    EXPECT_EQ(first.PushFor(leader.userId)["self"], 1);
    EXPECT_EQ(first.PushFor(second.userId)["self"], 0);
    // The text holds markup on purpose: it must arrive exactly as sent, neither stripped nor
    // escaped.
    EXPECT_EQ(first.PushFor(second.userId)["data"]["data"], "<b>hi</noparse>");
    second.Call("club_chat", Json{{"text", "back"}});
    second.Call("club_leave");
    leader.Call("club_chat", Json{{"text", "gone"}});

    std::set<int64_t> ids;
    int64_t last = 0;
    const Json chats = leader.Call("club_chats").reply["chats"];
    for (const Json& entry : chats) {
        // Strictly greater, starting from 0: ids are positive, the log runs from oldest to newest,
        // and no id occurs twice.
        EXPECT_GT(entry["chat_id"].get<int64_t>(), last);
        last = entry["chat_id"].get<int64_t>();
        ids.insert(last);
    }
    // Founding the club writes no line of its own, otherwise there would be six.
    EXPECT_EQ(ids.size(), 5u);  // join, two texts, leave, text
}

TEST_F(TestServerClubs, AHelpRequestTakesFiveHelpsThenIsFullAndIsCollectedForAHint) {
    const int64_t club = Found("Help");
    // Six helpers: five to fill the request and a sixth to meet the refusal once it is full.
    std::vector<std::unique_ptr<ClubPlayer>> helpers;
    for (int i = 0; i < 6; ++i) {
        helpers.push_back(std::make_unique<ClubPlayer>(server, "helper-" + std::to_string(i)));
        helpers.back()->Call("club_join", Id(club));
    }
    leader.Call("club_help_request");
    EXPECT_EQ(leader.Error("club_help_request"), "invalid_value");  // the 4-hour wait
    // A request without enough helps cannot be collected yet, and the error is the same as for a
    // repeated help.
    EXPECT_EQ(leader.Error("club_help_collect"), "help_not_found");
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(helpers[i]->Call("club_help", User(leader.userId)).pushes.empty());
    // The repeat is refused and not counted. Four helps are in at this point, so the next helper
    // brings the fifth and fills the request.
    EXPECT_EQ(helpers[0]->Error("club_help", User(leader.userId)), "help_not_found");  // helped already
    const Json full = helpers[4]->Call("club_help", User(leader.userId)).PushFor(leader.userId);
    EXPECT_EQ(full["chat_type"], "help_is_full");
    // The line names the player who asked for help, not the fifth helper who completed it.
    EXPECT_EQ(full["user_id"], leader.userId);
    EXPECT_EQ(helpers[5]->Error("club_help", User(leader.userId)), "help_is_full");

    // Read before collecting, so the check below measures the gain of one hint and does not depend
    // on the starting stock.
    const int64_t hints = leader.Call("user_reload").reply["inventory"]["booster_hint"];
    leader.Call("club_help_collect");
    EXPECT_EQ(leader.Call("user_reload").reply["inventory"]["booster_hint"], hints + 1);
    // A helper is paid one coin for its help: 1000 at the start plus 1.
    EXPECT_EQ(helpers[0]->Call("user_reload").reply["coins"], 1001);

    // Moves the server's clock forward by exactly the waiting time instead of sleeping. The wait
    // counts as over at that moment, so the remaining time is 0 and a new request is accepted.
    server.SetClockOffset(std::chrono::seconds(testserver::ClubWorld::kHelpRequestWait));
    EXPECT_EQ(leader.Call("club_chats").reply["help_request_wait"], 0);
    EXPECT_TRUE(leader.Error("club_help_request").empty());
}

TEST_F(TestServerClubs, ASearchMatchesItsTextLiterally) {
    Found("a.b*c");
    ClubPlayer other(server, "device-3");
    other.Call("club_create", Form("axbbc"));
    // The two names are chosen so that pattern characters would give other counts. As a regular
    // expression "." or "a.*" would find both clubs, as a wildcard "*" would, and "%" would in an
    // SQL LIKE; taken literally they find 1, 0, 1 and 0. The empty text finds both.
    const struct {
        const char* text;
        size_t found;
    } cases[] = {{"a.b*c", 1}, {".", 1}, {"*", 1}, {"a.*", 0}, {"", 2}, {"%", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(second.Call("club_search", Json{{"club_name", c.text}}).reply["clubs"].size(), c.found)
            << c.text;
}

TEST_F(TestServerClubs, AnInactiveMemberIsRemovedWithAnAutoKickLineForTheClub) {
    const int64_t club = Found("Idle");
    second.Call("club_join", Id(club));
    // Called on the server directly, not as a player's request, so the result holds raw message
    // texts that the test must parse itself.
    auto pushes = server.AutoKickClubMember(second.userId, 7);
    ASSERT_EQ(pushes.size(), 2u);
    const Json line = Json::parse(pushes[0].second);
    EXPECT_EQ(line["chat_type"], "auto_kick");
    // The inner data is a JSON text stored as a string, hence the second parse.
    EXPECT_EQ(Json::parse(line["data"]["data"].get<std::string>())["days"], 7);
    EXPECT_EQ(second.Call("user_reload").reply["club_id"], 0);
}

// A server started again on its world file has the clubs and the chat log in order, gives the next chat
// line an id never given before, and leaves out a stored row that cannot be read, saying so.
TEST(TestServerClubStore, ARestartKeepsTheClubsAndLeavesOutARowThatCannotBeRead) {
    const gridlark::testing::TempFolder folder;
    const std::string world = folder.File("world.db");
    int64_t club = 0, leaderId = 0, secondId = 0;
    {
        // The block ends before the file is opened again, which destroys the players first and
        // then the processor they refer to.
        RequestProcessor first{GRIDLARK_SIGNING_CONSTANT, true, world};
        ClubPlayer leader{first, "device-1"};
        ClubPlayer second{first, "device-2"};
        club = leader.Call("club_create", Form("Kept")).reply["club_id"].get<int64_t>();
        second.Call("club_join", Id(club));
        // The join took chat id 1 and this text takes 2; the check after the restart builds on
        // that.
        leader.Call("club_chat", {{"text", "kept <b>as</noparse> sent"}});
        leaderId = leader.userId, secondId = second.userId;
    }
    {
        testserver::WorldStore store(world);
        // Written through the store, past the processor's own handling, to plant one unreadable
        // body in each table. The high id also matters: it must not move the chat counter on to
        // 1000.
        store.FeatureWrite("INSERT INTO club_chat (id, body) VALUES (?, ?)", {"999", "{not json"});
        store.FeatureWrite("INSERT INTO club_clubs (id, body) VALUES (?, ?)", {"998", "[1, 2"});
    }
    ::testing::internal::CaptureStderr();
    // Stored rows are read while the processor is constructed, so the capture of the error stream
    // has to begin before this line.
    RequestProcessor restarted{GRIDLARK_SIGNING_CONSTANT, true, world};
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("row 999 of club_chat cannot be read"), std::string::npos) << errors;
    EXPECT_NE(errors.find("row 998 of club_clubs cannot be read"), std::string::npos) << errors;

    ClubPlayer third{restarted, "device-3"};
    const Json profile = third.Call("club_profile", Id(club)).reply;
    EXPECT_EQ(profile["club_name"], "Kept");
    ASSERT_EQ(profile["members"].size(), 2u);
    EXPECT_EQ(profile["members"][0]["user_id"], leaderId);
    EXPECT_EQ(profile["members"][0]["role"], "leader");
    EXPECT_EQ(profile["members"][1]["user_id"], secondId);
    // The row with id 998 does not show up as a club; the good one beside it is still listed.
    EXPECT_EQ(third.Call("club_list").reply["clubs"].size(), 1u);

    ClubPlayer::Answer join = third.Call("club_join", Id(club));
    EXPECT_EQ(join.PushFor(leaderId)["chat_id"], 3) << "the ids go on from the stored counter";
    const Json chats = third.Call("club_chats").reply["chats"];
    // Two lines from before the restart and the new join. The row with id 999 is left out, and a
    // new member also sees lines older than its own join.
    ASSERT_EQ(chats.size(), 3u);
    EXPECT_EQ(chats[0]["chat_type"], "join");
    EXPECT_EQ(chats[1]["data"]["data"], "kept <b>as</noparse> sent");
    EXPECT_EQ(chats[2]["user_id"], third.userId);
    third.Call("club_leave");
    EXPECT_GT(third.Call("club_create", Form("Next")).reply["club_id"].get<int64_t>(), club)
        << "a club id is not given twice";
}

}  // namespace
}  // namespace gridlark::platform
