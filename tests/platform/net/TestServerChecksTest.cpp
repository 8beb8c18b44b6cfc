// The local game server's checks on what the client sends, with requests signed here by plain SHA-1,
// and its account flow and test controls over a real socket.
#include <regex>

#include "GameServer.h"
#include "NetTestKit.h"
#include "RequestProcessor.h"

namespace gridlark::platform {
namespace {

using namespace nettest;
using testserver::ConnectionState;
using testserver::RequestProcessor;

// Swaps the signature and leaves the signed part untouched. The search runs from the end because
// the signature is the last key, and everything from its comma on is replaced.
std::string ResignedWith(std::string p_text, const std::string& p_signature) {
    size_t at = p_text.rfind(",\"request_signature\":\"");
    return p_text.substr(0, at) + ",\"request_signature\":\"" + p_signature + "\"}";
}

// The signature over a hand-made body, placed last as the client does.
std::string SignText(const std::string& p_body) {
    // The hash covers the body with its closing brace, which is then cut off to make room: {"a":1}
    // becomes {"a":1,"request_signature":"..."}. Taking raw text lets a case choose key order and
    // value types freely.
    std::string signature = Sha1Hex(p_body + GRIDLARK_SIGNING_CONSTANT);
    return p_body.substr(0, p_body.size() - 1) + ",\"request_signature\":\"" + signature + "\"}";
}

// A request that gets no answer yields a null Json. What the connection has learned, such as a
// completed sign-in, stays in p_connection for the next call.
Json Reply(RequestProcessor& p_processor, ConnectionState& p_connection, const std::string& p_text) {
    std::optional<testserver::Outgoing> out = p_processor.Handle(p_connection, p_text);
    return out ? Json::parse(out->text) : Json();
}

TEST(TestServerChecks, EachViolationIsRecordedAndAnsweredWithItsError) {
    std::string valid = SignedRequest("user_register", RegisterKeys(), "-1");
    Json swapped = RegisterKeys();
    // Json keeps keys in the order they were added, so erasing and adding again moves "platform"
    // to the end. The content stays the same and only the order is wrong.
    swapped.erase("platform");
    swapped["platform"] = "Linux";
    Json missing = RegisterKeys();
    missing.erase("username");
    Json numberAvatar = RegisterKeys();
    numberAvatar["avatar"] = 3;
    std::string upper = Sha1Hex("x");
    for (char& c : upper) c = static_cast<char>(std::toupper(c));
    // Cases built by SignedRequest or SignText carry a correct signature, so their refusal comes
    // from the rule they are named after and not from the hash.
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    } cases[] = {
        {"one character changed after signing", std::regex_replace(valid, std::regex("Player"), "Playes"),
         "invalid_value"},
        {"signature from another constant", ResignedWith(valid, Sha1Hex(valid + "other")), "invalid_value"},
        {"upper-case signature", ResignedWith(valid, upper), "invalid_value"},
        {"signature not the last key",
         SignText(R"({"request":"user_reload","request_id":"1","request_signature":"x",)"
                  R"("request_time":"2024-03-07 09:05:03"})"),
         "invalid_value"},
        {"no signature", R"({"request":"user_reload","request_id":"1","request_time":"2024-03-07 09:05:03"})",
         "incomplete_request"},
        {"not JSON", "hello", "invalid_value"},
        {"keys out of order", SignedRequest("user_register", swapped, "-1"), "invalid_value"},
        {"key missing", SignedRequest("user_register", missing, "-1"), "incomplete_request"},
        {"text key sent as a number", SignedRequest("user_register", numberAvatar, "-1"), "invalid_value"},
        {"unknown end point", SignedRequest("user_teleport", Json::object(), "4"), "request_not_found"},
        {"register with a counted id", SignedRequest("user_register", RegisterKeys(), "5"), "invalid_value"},
        {"request id as a number",
         SignText(R"({"request":"user_reload","request_id":1,"request_time":"2024-03-07 09:05:03"})"),
         "invalid_value"},
        {"time with a zone", SignedRequest("user_reload", Json::object(), "2", "2024-03-07T09:05:03Z"),
         "invalid_value"},
        {"request not first",
         SignText(R"({"request_id":"1","request":"user_reload","request_time":"2024-03-07 09:05:03"})"),
         "invalid_value"},
        {"reload before user_auth", SignedRequest("user_reload", Json::object(), "3"),
         "authentication_failure"},
    };
    // With true, a connection must pass user_auth before user_reload, which the last case relies
    // on. The scripted test below passes false and reloads at once.
    RequestProcessor processor(GRIDLARK_SIGNING_CONSTANT, true);
    ConnectionState connection;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before each case, so the check below shows that one request adds exactly one
        // violation, whatever the earlier cases left behind.
        size_t before = processor.Violations().size();
        Json reply = Reply(processor, connection, c.text);
        EXPECT_EQ(reply["response"], "error");
        EXPECT_EQ(reply["error"], c.error);
        // Has to stop the test on failure, because back() below needs a recorded violation.
        ASSERT_EQ(processor.Violations().size(), before + 1);
        EXPECT_EQ(processor.Violations().back().text, c.text);
        EXPECT_EQ(processor.Violations().back().error, c.error);
    }
    // The same processor and connection have refused 15 texts by now and must still accept a good
    // one. It counts as received but not as a violation, hence 16 against 15.
    Json accepted = Reply(processor, connection, valid);
    EXPECT_EQ(accepted["response"], "user_register");
    EXPECT_EQ(processor.Violations().size(), std::size(cases));
    EXPECT_EQ(processor.ReceivedTexts().size(), std::size(cases) + 1);
}

TEST(TestServerChecks, RegisterAuthReloadAndReplaysOfOneAccount) {
    RequestProcessor processor(GRIDLARK_SIGNING_CONSTANT, true);
    ConnectionState connection;
    Json registered = Reply(processor, connection, SignedRequest("user_register", RegisterKeys(), "-1"));
    ASSERT_TRUE(registered["user_id"].is_number_integer());
    std::string token = registered["access_token"];
    // Lower-case hex digits in groups of 8, 4, 4, 4 and 12.
    EXPECT_TRUE(std::regex_match(token, std::regex("[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}")));
    EXPECT_EQ(registered["request_id"], "-1");

    Json wrong{{"user_id", registered["user_id"]}, {"access_token", "not-it"}, {"app_version", "1.0.0"}};
    Json refused = Reply(processor, connection, SignedRequest("user_auth", wrong, "-1"));
    EXPECT_EQ(refused["error"], "authentication_failure");
    EXPECT_TRUE(processor.Violations().empty());  // a wrong token is an answer, not a malformed request

    // Signs in on the connection that was just refused, so a wrong token does not lock it out.
    Json keys{{"user_id", registered["user_id"]}, {"access_token", token}, {"app_version", "1.0.0"}};
    Json authed = Reply(processor, connection, SignedRequest("user_auth", keys, "-1"));
    EXPECT_EQ(authed["response"], "user_auth");
    EXPECT_EQ(authed["update_available"], 0);
    EXPECT_TRUE(authed.contains("cmp"));

    // Kept in a variable so that the identical text, with the same request id, can be sent again
    // below.
    std::string reload = SignedRequest("user_reload", Json::object(), "1");
    Json reloaded = Reply(processor, connection, reload);
    EXPECT_EQ(reloaded["response"], "user_reload");
    EXPECT_EQ(reloaded["request_id"], "1");
    EXPECT_EQ(reloaded["settings"]["username"], "Player");
    // Registered as the text "3" but reported back as a number.
    EXPECT_EQ(reloaded["settings"]["avatar"], 3);
    for (const char* key : {"coins", "experience", "country", "ads_removed", "inventory", "friend_code",
                            "friend_rewards", "club_id", "roadmap_event", "win_streak_event"}) {
        EXPECT_TRUE(reloaded.contains(key)) << key;
    }
    // The whole reply is compared, so a replay must not carry the settings or coins of the first
    // answer.
    Json replayed = Reply(processor, connection, reload);
    EXPECT_EQ(replayed, (Json{{"response", "already_processed"}, {"request_id", "1"}}));

    // Sign-in belongs to the connection and not to the account. The new id "2" keeps this refusal
    // from being mistaken for a replay.
    ConnectionState otherConnection;  // a new connection must authenticate again
    EXPECT_EQ(Reply(processor, otherConnection, SignedRequest("user_reload", Json::object(), "2"))["error"],
              "authentication_failure");
}

TEST(TestServerChecks, ScriptedRepliesAreUsedOncePerRequestInOrder) {
    RequestProcessor processor(GRIDLARK_SIGNING_CONSTANT, false);
    ConnectionState connection;
    testserver::ScriptedReply merged;
    // A scripted reply of the default kind is merged into the normal one: coins is replaced, extra
    // is added, and keys such as inventory stay.
    merged.payload = Json{{"coins", 12345}, {"extra", "x"}};
    // Scripts for one end point queue up: request 1 takes the merged reply, 2 the error and 3 the
    // silence. By request 4 none are left and the normal reply returns.
    processor.Script("user_reload", merged);
    testserver::ScriptedReply error;
    error.kind = testserver::ScriptedReply::E_Kind::Error;
    error.error = "help_is_full";
    processor.Script("user_reload", error);
    testserver::ScriptedReply swallowed;
    swallowed.kind = testserver::ScriptedReply::E_Kind::Swallow;
    processor.Script("user_reload", swallowed);

    Json first = Reply(processor, connection, SignedRequest("user_reload", Json::object(), "1"));
    EXPECT_EQ(first["coins"], 12345);
    EXPECT_EQ(first["extra"], "x");
    EXPECT_TRUE(first.contains("inventory"));
    Json second = Reply(processor, connection, SignedRequest("user_reload", Json::object(), "2"));
    EXPECT_EQ(second, (Json{{"response", "error"}, {"error", "help_is_full"}, {"request_id", "2"}}));
    // Calls Handle directly, because Reply would turn the missing answer into a null Json.
    EXPECT_FALSE(processor.Handle(connection, SignedRequest("user_reload", Json::object(), "3")).has_value());
    Json fourth = Reply(processor, connection, SignedRequest("user_reload", Json::object(), "4"));
    EXPECT_EQ(fourth["response"], "user_reload");
    // The errored request was not processed, so it is not a replay; the swallowed one was.
    EXPECT_EQ(Reply(processor, connection, SignedRequest("user_reload", Json::object(), "2"))["response"],
              "user_reload");
    EXPECT_EQ(Reply(processor, connection, SignedRequest("user_reload", Json::object(), "3"))["response"],
              "already_processed");
}

TEST(TestServerChecks, AuthFlagsAndRecoverableAccountsComeFromTheControls) {
    RequestProcessor processor(GRIDLARK_SIGNING_CONSTANT, true);
    // The three numbers come back in the user_auth reply as update_available, cmp and
    // cmp_personalized, in that order.
    processor.SetAuthReply({2, 1, 0});
    // The offer is tied to a device id, so the registration below has to name "device-9" to
    // receive it.
    processor.OfferRecoverableAccount("device-9", Json{{"user_id", 7}, {"username", "Old"}});
    ConnectionState connection;
    Json registered =
        Reply(processor, connection, SignedRequest("user_register", RegisterKeys("device-9"), "-1"));
    EXPECT_EQ(registered["recoverable_account"]["username"], "Old");
    Json keys{{"user_id", registered["user_id"]},
              {"access_token", registered["access_token"]},
              {"app_version", "2"}};
    Json authed = Reply(processor, connection, SignedRequest("user_auth", keys, "-1"));
    EXPECT_EQ(authed["update_available"], 2);
    EXPECT_EQ(authed["cmp"], 1);
    EXPECT_EQ(authed["cmp_personalized"], 0);

    // The same keys signed in a moment ago, so the refusal below can only come from the deletion.
    // A fresh connection keeps the earlier sign-in out of it.
    processor.DeleteAccount(registered["user_id"].get<int64_t>());
    ConnectionState later;
    EXPECT_EQ(Reply(processor, later, SignedRequest("user_auth", keys, "-1"))["error"],
              "authentication_failure");
}

// Over the wire: a delayed reply holds back the ones behind it, and pushes reach the client.
TEST(TestServerChecks, DelayedRepliesKeepTheirOrderOnTheConnection) {
    // Declared before the server, so the folder holding the CA file is removed only after the
    // server is gone.
    TempFolder folder;
    testserver::GameServerOptions options;
    options.caFile = folder.File("ca.pem");
    // Lets the reloads below go out without registering or signing in first.
    options.requireAuth = false;
    testserver::GameServer server(options);
    server.Start();
    // The handlers keep a pointer to this log, so it must be declared before the client and
    // outlive it.
    ReportLog log;
    WebSocketOptions socketOptions;
    socketOptions.caFile = server.CaFile();
    WebSocketClient client(log.Handlers(), socketOptions);
    SocketId id = client.Connect("localhost", server.Port());
    ASSERT_TRUE(PumpUntil([&] { return log.Count(Report::E_Kind::Open, id) == 1; }));

    // Only the first reload is held back for 200 ms. The reply to the second could go out at once,
    // so receiving "1" before "2" shows that it waited its turn.
    server.DelayNextReply("user_reload", std::chrono::milliseconds(200));
    client.SendText(SignedRequest("user_reload", Json::object(), "1"));
    client.SendText(SignedRequest("user_reload", Json::object(), "2"));
    ASSERT_TRUE(PumpUntil([&] { return log.Messages().size() == 2; }));
    EXPECT_EQ(Json::parse(log.Messages()[0])["request_id"], "1");
    EXPECT_EQ(Json::parse(log.Messages()[1])["request_id"], "2");

    // A push answers no request, so it arrives as a third message after both replies.
    server.Push(R"({"response":"club_activity","chat_type":"text"})");
    ASSERT_TRUE(PumpUntil([&] { return log.Messages().size() == 3; }));
    EXPECT_EQ(Json::parse(log.Messages()[2])["response"], "club_activity");
    // The delay and the push must not have cost the connection or opened another.
    EXPECT_EQ(server.OpenConnections(), 1u);
}

}  // namespace
}  // namespace gridlark::platform
