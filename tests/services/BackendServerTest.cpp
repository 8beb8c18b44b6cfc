// The backend client against the in-process test server on the loopback address: the socket and its
// answer time-out, registration and authentication, sends, a connection dropped mid-request, reconnects,
// and the replay of the offline queue across a restart. Game time comes from the manual clock; the real
// network is polled in bounded loops.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BackendTestKit.h"
#include "GameServer.h"
#include "services/UserAuthRegisterAPI.h"
#include "services/WssRequest.h"

namespace gridlark {
namespace {

using platform::Json;

class BackendServerTest : public testing::BackendFixture {
  protected:
    BackendServerTest() {
        testserver::GameServerOptions options;
        options.caFile = (Root() / "testserver-ca.pem").string();
        server = std::make_unique<testserver::GameServer>(options);
        server->Start();
        PointAtServer();
        Listen();
    }
    ~BackendServerTest() override {
        WebSocketsManager::Shutdown();
        server->Stop();
    }

    // The socket's events, counted (again after a restart, which drops every handler).
    void Listen() {
        received = WebSocketsManager::OnWebSocketMessageReceived.Subscribe(
            [this](const std::string& p_text) { messages.push_back(p_text); });
        closedEvents = WebSocketsManager::OnSocketClosed.Subscribe([this] { ++socketClosedEvents; });
        openEvents = WebSocketsManager::OnSocketOpen.Subscribe([this] { ++socketOpenEvents; });
    }

    void PointAtServer() {
        AppSettings::SetBackend(
            {"127.0.0.1", "unused.invalid", server->Port(), (Root() / "testserver-ca.pem").string()});
    }
    bool Connect() {
        WebSocketsManager::ConnectSocket();
        return FramesUntil([] { return WebSocketsManager::IsConnected(); });
    }
    // The end points of the texts the server received, in order.
    std::vector<std::string> ServerEndPoints() const {
        std::vector<std::string> names;
        for (const std::string& text : server->ReceivedTexts())
            names.push_back(Json::parse(text).value("request", ""));
        return names;
    }
    bool AllProcessed() {
        for (const WssRequest& request : Queue().requestList) {
            if (!request.isProcessed) return false;
        }
        return true;
    }
    size_t Replies(const std::string& p_response) const {
        size_t n = 0;
        for (const std::string& text : messages) n += Json::parse(text).value("response", "") == p_response;
        return n;
    }
    void ExpectNoViolations() {
        for (const auto& violation : server->Violations())
            ADD_FAILURE() << violation.detail << ": " << violation.text;
    }
    // Registers and authenticates through the reconnect routine.
    void SignIn() {
        bool done = false;
        ApiManager::UserAuthRegister()->TryReconnectToServer([&] { done = true; });
        ASSERT_TRUE(FramesUntil([&] { return done && AllProcessed(); }));
    }

    std::unique_ptr<testserver::GameServer> server;
    // The socket of the tests that drive it without a game; a started game's hub brings its own.
    WebSocketsManager sockets;
    std::vector<std::string> messages;
    int socketClosedEvents = 0, socketOpenEvents = 0;
    platform::Subscription received, closedEvents, openEvents;
};

TEST_F(BackendServerTest, ConnectsToTheEnvironmentsEndPointWithVerifiedTls) {
    EXPECT_EQ(WebSocketsManager::DEV_URI(), "wss://127.0.0.1:" + std::to_string(server->Port()));
    EXPECT_EQ(WebSocketsManager::LIVE_URI(), "wss://unused.invalid:" + std::to_string(server->Port()));
    EXPECT_EQ(WebSocketsManager::WebSocketStatus(), 4);
    WebSocketsManager::ConnectSocket();
    EXPECT_EQ(WebSocketsManager::WebSocketStatus(), 0);
    ASSERT_TRUE(FramesUntil([] { return WebSocketsManager::IsConnected(); }));
    EXPECT_EQ(WebSocketsManager::WebSocketStatus(), 1);
    EXPECT_EQ(socketOpenEvents, 1);
    EXPECT_TRUE(log.Contains("[WSS] WebSocket is Open"));

    WebSocketsManager::CloseSocket();
    EXPECT_EQ(WebSocketsManager::WebSocketStatus(), 4);
    EXPECT_EQ(socketClosedEvents, 1);
    EXPECT_TRUE(log.Contains("[WSS] WebSocket Closed"));
    WebSocketsManager::CloseSocket();
    EXPECT_EQ(socketClosedEvents, 1) << "without a socket nothing is raised";

    // Another trust anchor than the server's: the handshake is refused.
    WebSocketsManager::Shutdown();
    AppSettings::SetBackend({"127.0.0.1", "", server->Port(), ""});
    WebSocketsManager::ConnectSocket();
    ASSERT_TRUE(FramesUntil([] { return WebSocketsManager::WebSocketStatus() == 4; }));
    EXPECT_EQ(socketOpenEvents, 1);
    EXPECT_TRUE(log.Contains("[WSS] WebSocket Error: "));
}

TEST_F(BackendServerTest, ServerCloseIsLoggedWithItsCodeAndRaisesNothing) {
    ASSERT_TRUE(Connect());
    server->CloseConnections(4001, "maintenance");
    ASSERT_TRUE(FramesUntil([] { return WebSocketsManager::WebSocketStatus() == 4; }));
    EXPECT_FALSE(WebSocketsManager::IsConnected());
    EXPECT_EQ(socketClosedEvents, 0);
    EXPECT_TRUE(log.Contains("[WSS] WebSocket Closed!\nCode: 4001\nMessage: maintenance")) << log.Joined();
}

TEST_F(BackendServerTest, ProductionConnectsToTheProductionHost) {
    AppSettings::SetEnvironment(E_GameEnvironment::Production);
    AppSettings::SetBackend(
        {"127.0.0.1", "localhost", server->Port(), (Root() / "testserver-ca.pem").string()});
    WebSocketsManager::ConnectSocket();
    ASSERT_TRUE(FramesUntil([] { return WebSocketsManager::WebSocketStatus() == 4; }));
    EXPECT_EQ(socketOpenEvents, 0) << "production trusts the system's anchors only, never the test CA";
    EXPECT_EQ(server->OpenConnections(), 0u);
}

// Every write waits for its own answer, each for its own time: 4 seconds, or 2 for a write with a
// time-out action. Another request's reply, a push naming the same id or a reply of another end point
// naming it never ends the wait; its own reply does, and without it the socket is given up (without the
// closed event) and the action runs. Game time comes from the manual clock; the server holds a reply
// back in real time, so a reply held for a second arrives after any wait of game time has ended.

enum class E_Answer : int32_t { InTime, Never, TooLate };

struct AnswerCase {
    const char* name;
    E_Answer answer;
    bool withAction;
};

void PrintTo(const AnswerCase& p_case, std::ostream* p_out) { *p_out << p_case.name; }

class AnswerTimeOutTest : public BackendServerTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AnswerTimeOutTest, AWriteWaitsForItsOwnAnswerWhateverElseArrives) {
    const AnswerCase& c = GetParam();
    StartGame();
    Listen();
    server->SetRequireAuth(false);
    ASSERT_TRUE(Connect());
    if (c.answer == E_Answer::Never) server->SwallowNextReply("user_reload");
    if (c.answer == E_Answer::TooLate) server->DelayNextReply("user_reload", std::chrono::milliseconds(1500));
    int actions = 0;
    const WssRequest awaited(E_WssEndPoint::user_reload, std::nullopt);
    if (c.withAction) {
        WebSocketsManager::SendInternetRequiredRequest(awaited, [&] { ++actions; });
    } else {
        WebSocketsManager::SendRequest(awaited);
    }
    if (c.answer == E_Answer::InTime) ASSERT_TRUE(FramesUntil([&] { return Replies("user_reload") == 1; }));
    Advance(1);
    // Other traffic while it waits: a later request answered, and two messages naming its id that do not
    // answer it. Held back behind a late answer, they arrive with it.
    WebSocketsManager::SendRequest(WssRequest(E_WssEndPoint::user_reload, std::nullopt));
    for (const char* kind : {"club_activity", "level_start"})
        server->Push(fmt::format(R"({{"response":"{}","request_id":"{}"}})", kind, awaited.requestId));
    // Every message of the exchange has arrived (in time: both answers and the pushes), so that no late
    // arrival on a busy machine can look like a missing answer to the manual clock.
    const size_t exchanged = c.answer == E_Answer::InTime ? 4 : 3;
    if (c.answer != E_Answer::TooLate) ASSERT_TRUE(FramesUntil([&] { return messages.size() >= exchanged; }));

    const double wait =
        c.withAction ? WebSocketsManager::INTERNET_REQUIRED_TIME_OUT : WebSocketsManager::RESPONSE_TIME_OUT;
    Advance(wait - 1.1);
    EXPECT_TRUE(WebSocketsManager::IsConnected());
    EXPECT_EQ(actions, 0);
    Advance(0.2);
    if (c.answer == E_Answer::InTime) {
        Advance(5);
        EXPECT_TRUE(WebSocketsManager::IsConnected()) << log.Joined();
        EXPECT_EQ(actions, 0);
        return;
    }
    EXPECT_EQ(actions, c.withAction ? 1 : 0);
    EXPECT_FALSE(WebSocketsManager::IsConnected());
    EXPECT_TRUE(log.Contains("[WSS] No answer to a user_reload request within its time-out"));
    ASSERT_TRUE(FramesUntil([] { return WebSocketsManager::WebSocketStatus() == 4; }));
    EXPECT_EQ(socketClosedEvents, 0);
    EXPECT_TRUE(log.Contains("[WSS] WebSocket Closed!\nCode: 1000\nMessage: ")) << log.Joined();
    if (c.answer == E_Answer::TooLate)
        EXPECT_EQ(Replies("user_reload"), 0u) << "a late answer never reaches the game";
}

INSTANTIATE_TEST_SUITE_P(Answers, AnswerTimeOutTest,
                         ::testing::Values(AnswerCase{"InTime", E_Answer::InTime, false},
                                           AnswerCase{"Never", E_Answer::Never, false},
                                           AnswerCase{"TooLate", E_Answer::TooLate, false},
                                           AnswerCase{"InTimeWithAction", E_Answer::InTime, true},
                                           AnswerCase{"NeverWithAction", E_Answer::Never, true},
                                           AnswerCase{"TooLateWithAction", E_Answer::TooLate, true}),
                         [](const auto& p_info) { return std::string(p_info.param.name); });

TEST_F(BackendServerTest, AWaitOfASocketAlreadyGoneRunsOnlyItsActionInTime) {
    StartGame();
    Listen();
    server->SetRequireAuth(false);
    ASSERT_TRUE(Connect());
    server->SwallowNextReply("user_reload");
    server->SwallowNextReply("user_reload");
    int actions = 0;
    WebSocketsManager::SendInternetRequiredRequest(WssRequest(E_WssEndPoint::user_reload, std::nullopt),
                                                   [&] { ++actions; });
    WebSocketsManager::SendRequest(WssRequest(E_WssEndPoint::user_reload, std::nullopt));
    ASSERT_TRUE(FramesUntil([&] { return server->ReceivedCount() == 2; }));
    server->CloseConnections(1001, "going away");
    ASSERT_TRUE(FramesUntil([] { return WebSocketsManager::WebSocketStatus() == 4; }));
    ASSERT_TRUE(Connect());  // a new socket, which the old waits never touch
    Advance(1.9);
    EXPECT_EQ(actions, 0);
    Advance(0.2);
    EXPECT_EQ(actions, 1);
    Advance(3);
    EXPECT_TRUE(WebSocketsManager::IsConnected());
    EXPECT_FALSE(log.Contains("[WSS] No answer")) << log.Joined();
}

TEST_F(BackendServerTest, ReportsOfAReplacedSocketNeverTouchTheNewOne) {
    server->SetRequireAuth(false);
    ASSERT_TRUE(Connect());
    server->DelayNextReply("user_reload", std::chrono::milliseconds(300));
    WebSocketsManager::SendRequest(WssRequest(E_WssEndPoint::user_reload, std::nullopt));
    Advance(4.1);                        // the answer time-out asks the silent socket to close
    WebSocketsManager::ConnectSocket();  // and a reconnect replaces it before it reports
    ASSERT_TRUE(FramesUntil([] { return WebSocketsManager::IsConnected(); }));
    ASSERT_TRUE(FramesUntil([&] { return server->OpenConnections() == 1; }));

    WebSocketsManager::SendRequest(WssRequest(E_WssEndPoint::user_reload, std::nullopt));
    ASSERT_TRUE(FramesUntil([&] { return !messages.empty(); }));
    Advance(0.5);
    EXPECT_EQ(messages.size(), 1u) << "only the new socket's reply counts";
    EXPECT_TRUE(WebSocketsManager::IsConnected());
    EXPECT_FALSE(log.Contains("[WSS] WebSocket Closed!")) << log.Joined();
    EXPECT_EQ(socketOpenEvents, 2);
}

TEST_F(BackendServerTest, FirstStartRegistersAuthenticatesAndSendsTheQueueInOrder) {
    StartGame();
    probe->SendAPIRequest(E_WssEndPoint::user_reload);  // offline: queued, and a reconnect starts
    ASSERT_TRUE(
        FramesUntil([&] { return ApiManager::UserAuthRegister()->IsPlayerDataUpdated() && AllProcessed(); }));
    EXPECT_EQ(ServerEndPoints(),
              (std::vector<std::string>{"user_register", "user_auth", "user_reload", "user_reload"}));
    EXPECT_TRUE(User().IsPlayerRegistered());
    EXPECT_TRUE(User().IsUserAuthed);
    EXPECT_FALSE(log.Contains(User().userAuthToken)) << "the token never reaches a log line";
    EXPECT_TRUE(log.Contains(R"("access_token":"***")"));
    ExpectNoViolations();

    probe->SendAPIRequest(E_WssEndPoint::user_reload);  // online and authenticated: written at once
    ASSERT_TRUE(FramesUntil([&] { return Replies("user_reload") == 3 && AllProcessed(); }));
    EXPECT_EQ(ServerEndPoints().size(), 5u);
}

TEST_F(BackendServerTest, RequestLostWithTheConnectionIsReplayedOnceAndAppliedOnce) {
    StartGame();
    SignIn();
    server->SwallowNextReply("user_reload");  // the server applies it, and the reply is lost
    probe->SendAPIRequest(E_WssEndPoint::user_reload);
    const std::string lost = Queue().requestList.back().requestMessage;
    ASSERT_TRUE(FramesUntil([&] {
        const auto texts = server->ReceivedTexts();
        return !texts.empty() && texts.back() == lost;
    }));
    server->DropConnections();
    ASSERT_TRUE(FramesUntil([] { return WebSocketsManager::WebSocketStatus() == 4; }));
    EXPECT_EQ(socketClosedEvents, 1);
    EXPECT_FALSE(Queue().requestList.back().isProcessed);

    probe->SendAPIRequest(E_WssEndPoint::user_reload);  // the next request reconnects; the replay follows
    ASSERT_TRUE(FramesUntil([&] { return AllProcessed() && Replies("already_processed") == 1; }));
    const std::vector<std::string> texts = server->ReceivedTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), lost), 2) << "written again with its first text";
    EXPECT_EQ(ServerEndPoints().back(), "user_reload");
    const auto account = server->FindAccount(User().userId);
    ASSERT_TRUE(account);
    for (const std::string& text : texts) {
        const Json request = Json::parse(text);
        if (request.value("request", "") != "user_reload") continue;
        EXPECT_TRUE(account->answeredSignatures.contains(request.value("request_signature", ""))) << text;
    }
    ExpectNoViolations();
}

TEST_F(BackendServerTest, TheSocketGoesWithTheHubAndARestartStartsFromAFreshOne) {
    StartGame();
    SignIn();
    probe->SendAPIRequest(E_WssEndPoint::user_reload);  // its answer time-out is running
    QuitGame();
    EXPECT_FALSE(WebSocketsManager::IsConnected());
    EXPECT_EQ(WebSocketsManager::WebSocketStatus(), 4);
    ASSERT_TRUE(FramesUntil([&] { return server->OpenConnections() == 0; }));
    const size_t linesBefore = log.Lines().size();
    Advance(5);
    EXPECT_EQ(log.Lines().size(), linesBefore) << "no time-out or report outlives the hub";

    WebSocketsManager::ConnectSocket();
    EXPECT_TRUE(log.Contains("[WSS] No request hub is running; no socket was opened"));
    EXPECT_EQ(WebSocketsManager::WebSocketStatus(), 4);

    StartGame();
    EXPECT_EQ(WebSocketsManager::WebSocketStatus(), 4) << "a new hub starts without a socket";
    SignIn();
    EXPECT_TRUE(WebSocketsManager::IsConnected());
    ExpectNoViolations();
}

TEST_F(BackendServerTest, QueueMadeOfflineSurvivesARestartAndIsReplayedInOrder) {
    AppSettings::SetBackend({"127.0.0.1", "", 1, ""});  // no backend in the first run
    StartGame();
    for (int i = 0; i < 3; ++i) probe->QueueApiRequest(E_WssEndPoint::user_reload);
    std::vector<std::string> queued;
    for (const WssRequest& request : Queue().requestList) queued.push_back(request.requestMessage);
    QuitGame();

    PointAtServer();
    StartGame();
    Listen();
    Queue().UpdateRequestId();
    EXPECT_EQ(RequestAutoId::Peek(), 4);
    SignIn();
    const std::vector<std::string> texts = server->ReceivedTexts();
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 2, texts.begin() + 5), queued);
    EXPECT_EQ(Json::parse(texts[5]).value("request_id", ""), "4");
    EXPECT_EQ(Replies("user_reload"), 4u);
    ExpectNoViolations();

    // The next replay drops what the server confirmed.
    ApiManager::ResendOfflineQueue();
    EXPECT_TRUE(Queue().requestList.empty());
}

TEST_F(BackendServerTest, LongMessagesAreLoggedByTheirStartAndOverlongOnesEndTheSocket) {
    StartGame();
    Listen();
    SignIn();
    const size_t before = messages.size();
    const std::string padding(300000, 'x');
    server->Push(R"({"response":"club_activity","access_token":"secret-token","data":")" + padding + "\"}");
    ASSERT_TRUE(FramesUntil([&] { return messages.size() == before + 1; }));
    std::string line;
    for (const std::string& logged : log.Lines()) {
        if (logged.find("[WSS] MessageReceived : {\"response\":\"club_activity\"") != std::string::npos)
            line = logged;
    }
    EXPECT_LT(line.size(), 2200u) << "the log line holds the message's start only";
    EXPECT_NE(line.find(fmt::format("... ({} bytes)", messages.back().size())), std::string::npos) << line;
    EXPECT_EQ(line.find("secret-token"), std::string::npos);

    // Past what the protocol needs, the socket fails before the message is read whole.
    server->Push(R"({"response":"club_activity","data":")" + std::string(2 << 20, 'y') + "\"}");
    ASSERT_TRUE(FramesUntil([] { return WebSocketsManager::WebSocketStatus() == 4; }));
    EXPECT_EQ(messages.size(), before + 1);
    EXPECT_TRUE(log.Contains("[WSS] WebSocket Error: read: ")) << log.Joined();
    probe->SendAPIRequest(E_WssEndPoint::user_reload);  // and the next request connects again
    ASSERT_TRUE(FramesUntil([&] { return AllProcessed() && WebSocketsManager::IsConnected(); }));
}

TEST_F(BackendServerTest, ARejectedAccountIsForgottenAndTheNextConnectionRegistersAnew) {
    StartGame();
    Listen();
    SignIn();
    const int32_t rejected = User().userId;
    server->DeleteAccount(rejected);
    QuitGame();

    // The next start authenticates the stored account, which the server no longer knows.
    StartGame();
    Listen();
    probe->SendAPIRequest(E_WssEndPoint::user_reload);
    ASSERT_TRUE(FramesUntil([&] { return !User().IsPlayerRegistered(); }));
    EXPECT_TRUE(log.Contains("[UserAuthRegisterAPI] The server rejected the stored account"));
    EXPECT_EQ(WebSocketsManager::WebSocketStatus(), 4) << "the socket is closed";
    EXPECT_TRUE(Queue().requestList.empty()) << "the account's stores go with it";
    Advance(UserAuthRegisterAPI::REJECTED_ACCOUNT_RESTART_DELAY + 0.1);
    EXPECT_TRUE(log.Contains("Scene_Loading")) << "the game restarts";

    probe->SendAPIRequest(E_WssEndPoint::user_reload);
    ASSERT_TRUE(FramesUntil([&] { return User().IsUserAuthed && AllProcessed(); }));
    EXPECT_NE(User().userId, rejected);
    EXPECT_TRUE(server->FindAccount(User().userId));
    const std::vector<std::string> endPoints = ServerEndPoints();
    EXPECT_EQ(std::count(endPoints.begin(), endPoints.end(), "user_register"), 2);
}

TEST_F(BackendServerTest, ARegistrationWithoutATokenEndsTheWaitAndIsTriedAgain) {
    StartGame();
    Listen();
    server->ScriptReply("user_register", Json{{"access_token", ""}});
    bool failed = false;
    ApiManager::UserAuthRegister()->TryReconnectToServer({}, [&] { failed = true; });
    ASSERT_TRUE(FramesUntil([&] { return failed; }));
    EXPECT_FALSE(User().IsPlayerRegistered());
    EXPECT_EQ(WebSocketsManager::WebSocketStatus(), 4) << "the game goes on offline";
    EXPECT_TRUE(log.Contains("[UserAuthRegisterAPI] The registration gave no access token"));

    probe->SendAPIRequest(E_WssEndPoint::user_reload);
    ASSERT_TRUE(FramesUntil([&] { return User().IsUserAuthed && AllProcessed(); }));
    EXPECT_EQ(ServerEndPoints(), (std::vector<std::string>{"user_register", "user_register", "user_auth",
                                                           "user_reload", "user_reload"}));
    ExpectNoViolations();
}

}  // namespace
}  // namespace gridlark
