// The secure socket against the local game server: verified TLS, ordered traffic, closing, failures, and
// reports that reach the caller only through the main-thread queue.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include "GameServer.h"
#include "NetTestKit.h"
#include "TestCertificates.h"
#include "platform/net/TlsTrust.h"
#include "platform/net/WebSocketClient.h"

namespace gridlark::platform {
namespace {

using namespace nettest;
using testserver::GameServer;
using testserver::GameServerOptions;
using Kind = Report::E_Kind;

// Fixture with a fresh server for each test and a log that collects what the clients report. Tests
// create their clients as locals, so a client is gone before the log and server it uses. The log
// fills only when the main-thread queue is drained, so a test waits with PumpUntil or drains the
// queue itself.
class WebSocketClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The queue is shared by the whole process, so a report left over from an earlier test
        // would otherwise be delivered during this one.
        MainThreadQueue::Shared().Clear();
        StartServer({});
    }

    // Replaces the running server; the old one is destroyed before its successor is built. The
    // caFile in the options is overwritten, so each server of a test names the same ca.pem and a
    // caller need not set it.
    void StartServer(GameServerOptions p_options) {
        server.reset();
        p_options.caFile = folder.File("ca.pem");
        server = std::make_unique<GameServer>(p_options);
        server->Start();
    }

    // An empty path means the CA file of the current server, so a client made this way trusts it.
    // Call it after StartServer when a test swaps servers, since the path is taken from the server
    // at this moment.
    std::unique_ptr<WebSocketClient> NewClient(std::string p_caFile = {}) {
        WebSocketOptions options;
        options.caFile = p_caFile.empty() ? server->CaFile() : p_caFile;
        return std::make_unique<WebSocketClient>(log.Handlers(), options);
    }

    // Failures here are EXPECTs, so the id is returned even when the socket did not open and the
    // calling test runs on.
    SocketId ConnectAndOpen(WebSocketClient& p_client, const std::string& p_host = "localhost") {
        SocketId id = p_client.Connect(p_host, server->Port());
        // Waiting for the end as well as for the opening makes a refused connection stop the wait
        // at once, and the next line then prints the text of the last report.
        EXPECT_TRUE(PumpUntil([&] { return log.Count(Kind::Open, id) == 1 || log.Ended(id); }));
        EXPECT_EQ(log.Count(Kind::Open, id), 1u) << (log.reports.empty() ? "" : log.reports.back().text);
        return id;
    }

    // Declared before the server, so it is destroyed after it: the server's CA file lies in this
    // folder.
    TempFolder folder;
    std::unique_ptr<GameServer> server;
    ReportLog log;
};

TEST_F(WebSocketClientTest, OpensOverVerifiedTlsByHostNameOrAddressAndKeepsOrder) {
    server->SetRequireAuth(false);
    // Request ids run on across both hosts, 1 to 30 and then 31 to 60, because one server collects
    // the texts of both rounds.
    int firstId = 1;
    for (const char* host : {"localhost", "127.0.0.1"}) {
        SCOPED_TRACE(host);
        // Messages() takes no socket id. Without this the second round would start with the 30
        // replies of the first, its wait for 30 would end at once, and the first reply would carry
        // id 1 instead of 31.
        log.reports.clear();
        auto client = NewClient();
        SocketId id = client->Connect(host, server->Port());
        // Nothing has been pumped since Connect, so no report can have moved the state on yet.
        EXPECT_EQ(client->State(), E_SocketState::Connecting);
        ASSERT_TRUE(PumpUntil([&] { return log.Count(Kind::Open, id) == 1 || log.Ended(id); }));
        ASSERT_EQ(log.Count(Kind::Open, id), 1u) << log.reports.back().text;
        EXPECT_EQ(client->State(), E_SocketState::Open);

        std::vector<std::string> sent;
        for (int i = 0; i < 30; ++i) {
            sent.push_back(SignedRequest("user_reload", Json::object(), std::to_string(firstId + i)));
        }
        // All 30 go out without waiting for a reply in between, so the order is tested with many
        // texts under way at once.
        for (const std::string& text : sent) client->SendText(text);
        ASSERT_TRUE(PumpUntil([&] { return log.Messages().size() == sent.size(); }));
        std::vector<std::string> replies = log.Messages();
        for (size_t i = 0; i < replies.size(); ++i) {
            Json reply = Json::parse(replies[i]);
            EXPECT_EQ(reply["response"], "user_reload");
            // Reply i must answer request i: in the second round replies[0] has to carry "31" and
            // replies[29] "60".
            EXPECT_EQ(reply["request_id"], std::to_string(firstId + static_cast<int>(i)));
        }
        firstId += 30;
        EXPECT_FALSE(log.offThread);
    }
    std::vector<std::string> received = server->ReceivedTexts();
    // Two hosts with 30 requests each.
    ASSERT_EQ(received.size(), 60u);
    EXPECT_EQ(received[0], SignedRequest("user_reload", Json::object(), "1"));
    EXPECT_TRUE(server->Violations().empty());
}

TEST_F(WebSocketClientTest, RefusesACertificateThatItsTrustAnchorsDidNotSign) {
    // These certificates cover the same host names as the server's, so the signer is the only
    // thing that can make the check fail. The server keeps its own certificate; just the client is
    // given the other CA.
    testserver::TestCertificates other = testserver::TestCertificates::Make({"localhost", "127.0.0.1"});
    ASSERT_TRUE(other.WriteCaFile(folder.File("other-ca.pem")));
    auto client = NewClient(folder.File("other-ca.pem"));
    SocketId id = client->Connect("localhost", server->Port());
    ASSERT_TRUE(PumpUntil([&] { return log.Ended(id); }));
    ASSERT_EQ(log.Count(Kind::Error, id), 1u);
    EXPECT_EQ(log.Count(Kind::Open), 0u);
    EXPECT_NE(log.reports.back().text.find("certificate"), std::string::npos) << log.reports.back().text;
    EXPECT_EQ(client->State(), E_SocketState::Closed);
    EXPECT_TRUE(server->ReceivedTexts().empty());
}

TEST_F(WebSocketClientTest, RefusesACertificateForAnotherHostName) {
    GameServerOptions options;
    // The client still trusts this server's CA, so the refusal has to come from the comparison of
    // names, both for a host name and for an address.
    options.certificateNames = {"other.example"};
    StartServer(options);
    for (const char* host : {"localhost", "127.0.0.1"}) {
        SCOPED_TRACE(host);
        auto client = NewClient();
        SocketId id = client->Connect(host, server->Port());
        ASSERT_TRUE(PumpUntil([&] { return log.Ended(id); }));
        EXPECT_EQ(log.Count(Kind::Error, id), 1u);
        EXPECT_EQ(log.Count(Kind::Open, id), 0u);
    }
}

TEST_F(WebSocketClientTest, ACaFileAddedToTheSystemStoreStillVerifiesCertificatesAndHostNames) {
    server->SetRequireAuth(false);
    WebSocketOptions options;
    options.caFile = server->CaFile();
    options.caFileWithSystemStore = true;
    WebSocketClient client(log.Handlers(), options);
    ConnectAndOpen(client, "127.0.0.1");
    // The flag is part of what identifies a set of anchors: one path, asked for with and without
    // the system store, must give two separate objects.
    EXPECT_NE(TlsTrust::For(server->CaFile(), true), TlsTrust::For(server->CaFile()))
        << "the file beside the system store is other anchors than the file alone";

    GameServerOptions named;
    named.certificateNames = {"other.example"};
    // The first client still exists while its server is replaced, so it may add an ending of its
    // own to the log. The checks below therefore go by socket id.
    StartServer(named);
    options.caFile = server->CaFile();
    WebSocketClient wrongName(log.Handlers(), options);
    SocketId id = wrongName.Connect("127.0.0.1", server->Port());
    ASSERT_TRUE(PumpUntil([&] { return log.Ended(id); }));
    EXPECT_EQ(log.Count(Kind::Open, id), 0u) << "a certificate for another host is refused";

    testserver::TestCertificates other = testserver::TestCertificates::Make({"localhost", "127.0.0.1"});
    ASSERT_TRUE(other.WriteCaFile(folder.File("other-ca.pem")));
    // The server is still the one for other.example, but here the CA file holds a signer unrelated
    // to it.
    options.caFile = folder.File("other-ca.pem");
    WebSocketClient unknownSigner(log.Handlers(), options);
    id = unknownSigner.Connect("127.0.0.1", server->Port());
    ASSERT_TRUE(PumpUntil([&] { return log.Ended(id); }));
    EXPECT_EQ(log.Count(Kind::Open, id), 0u) << "and one that no anchor signed";
}

TEST_F(WebSocketClientTest, CloseWaitsForEveryQueuedTextThenReportsItsCode) {
    server->SetRequireAuth(false);
    auto client = NewClient();
    SocketId id = ConnectAndOpen(*client);
    std::vector<std::string> sent;
    // Enough texts that Close is called while a backlog is likely still waiting to be written.
    for (int i = 1; i <= 200; ++i)
        sent.push_back(SignedRequest("user_reload", Json::object(), std::to_string(i)));
    for (const std::string& text : sent) client->SendText(text);
    client->Close(WebSocketClient::kNormalClose, "bye");
    // Close sets this state itself, before any report is delivered; the step to Closed comes only
    // with the report.
    EXPECT_EQ(client->State(), E_SocketState::Closing);
    client->SendText("after close");  // dropped

    ASSERT_TRUE(PumpUntil([&] { return log.Ended(id); }));
    ASSERT_EQ(log.Count(Kind::Closed, id), 1u) << log.reports.back().text;
    EXPECT_EQ(log.reports.back().code, WebSocketClient::kNormalClose);
    EXPECT_EQ(client->State(), E_SocketState::Closed);
    // Comparing the whole list checks three things at once: none of the 200 was lost, their order
    // held, and "after close" never reached the server.
    EXPECT_EQ(server->ReceivedTexts(), sent);
}

TEST_F(WebSocketClientTest, ServerCloseReportsItsCodeAndReasonAfterTheRepliesBeforeIt) {
    server->SetRequireAuth(false);
    auto client = NewClient();
    SocketId id = ConnectAndOpen(*client);
    client->SendText(SignedRequest("user_reload", Json::object(), "1"));
    ASSERT_TRUE(PumpUntil([&] { return log.Messages().size() == 1; }));
    server->Push(R"({"response":"club_activity","chat_id":1})");
    // The close follows the push directly, so the client has to deliver the pushed text before it
    // reports the end. Codes from 4000 to 4999 are left to applications by the WebSocket protocol.
    server->CloseConnections(4001, "maintenance");
    ASSERT_TRUE(PumpUntil([&] { return log.Ended(id); }));
    ASSERT_EQ(log.Count(Kind::Closed, id), 1u);
    EXPECT_EQ(log.reports.back().code, 4001);
    EXPECT_EQ(log.reports.back().text, "maintenance");
    EXPECT_EQ(log.Messages().back(), R"({"response":"club_activity","chat_id":1})");
    EXPECT_EQ(client->State(), E_SocketState::Closed);
}

TEST_F(WebSocketClientTest, ADroppedConnectionEndsWithOneErrorReport) {
    auto client = NewClient();
    SocketId id = ConnectAndOpen(*client);
    server->DropConnections();
    ASSERT_TRUE(PumpUntil([&] { return log.Ended(id); }));
    // A connection that breaks without a closing handshake counts as an error, not as closed, and
    // a socket gets one ending, never both.
    EXPECT_EQ(log.Count(Kind::Error, id), 1u);
    EXPECT_EQ(log.Count(Kind::Closed, id), 0u);
    EXPECT_EQ(client->State(), E_SocketState::Closed);
    client->SendText("nobody listens");  // dropped with a log line, no report
    MainThreadQueue::Shared().Drain();
    // The two are the opening and the error. The drain above would have delivered a third, had the
    // late SendText caused one.
    EXPECT_EQ(log.reports.size(), 2u);
}

TEST_F(WebSocketClientTest, ReportsWaitInTheMainThreadQueueUntilItIsDrained) {
    auto client = NewClient();
    SocketId id = client->Connect("localhost", server->Port());
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    // Watches the queue by hand, because PumpUntil would drain it and the gap between queuing and
    // delivery could not be seen. The deadline keeps a failed connection from hanging the test.
    while (MainThreadQueue::Shared().IsEmpty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    ASSERT_FALSE(MainThreadQueue::Shared().IsEmpty());
    EXPECT_TRUE(log.reports.empty());
    EXPECT_EQ(client->State(), E_SocketState::Connecting);  // the state follows delivered reports only
    MainThreadQueue::Shared().Drain();
    ASSERT_EQ(log.reports.size(), 1u);
    EXPECT_EQ(log.reports[0].kind, Kind::Open);
    EXPECT_EQ(log.reports[0].socket, id);
    EXPECT_EQ(client->State(), E_SocketState::Open);
    EXPECT_FALSE(log.offThread);
}

TEST_F(WebSocketClientTest, AReplacedSocketIsClosedAndItsLateReportsNameIt) {
    auto client = NewClient();
    SocketId first = ConnectAndOpen(*client);
    SocketId second = client->Connect("localhost", server->Port());
    EXPECT_NE(first, second);
    EXPECT_EQ(client->CurrentSocket(), second);
    // The old socket's close and the new one's opening may arrive in either order, so the wait
    // asks for both.
    ASSERT_TRUE(PumpUntil([&] { return log.Ended(first) && log.Count(Kind::Open, second) == 1; }));
    EXPECT_EQ(log.Count(Kind::Closed, first), 1u);
    EXPECT_EQ(client->State(),
              E_SocketState::Open);  // the old socket's close leaves the new one's state alone
    EXPECT_FALSE(log.Ended(second));
}

// A listener that completes TCP connections and never speaks: the TLS handshake never finishes.
class SilentListener {
  public:
    // Port 0 lets the system pick a free port, which Port() then reads back. The constructor
    // already binds and listens, and the system completes incoming connections from the backlog
    // although accept is never called.
    SilentListener() : _acceptor(_io, {boost::asio::ip::make_address("127.0.0.1"), 0}) {}
    uint16_t Port() const { return _acceptor.local_endpoint().port(); }

  private:
    // Must stay declared before the acceptor, which is built on it and has to be destroyed first.
    boost::asio::io_context _io;
    boost::asio::ip::tcp::acceptor _acceptor;
};

TEST_F(WebSocketClientTest, AHandshakeThatNeverEndsTimesOut) {
    SilentListener silent;
    // No CA file is needed, as the listener never sends a certificate to check.
    WebSocketOptions options;
    options.connectTimeout = std::chrono::milliseconds(300);
    WebSocketClient client(log.Handlers(), options);
    SocketId id = client.Connect("localhost", silent.Port());
    ASSERT_TRUE(PumpUntil([&] { return log.Ended(id); }));
    ASSERT_EQ(log.Count(Kind::Error, id), 1u);
    EXPECT_EQ(log.reports.back().text, "connect timed out");
}

TEST_F(WebSocketClientTest, CloseOrDestructionWhileConnectingEndsCleanly) {
    SilentListener silent;
    {
        auto client = NewClient();
        SocketId id = client->Connect("localhost", silent.Port());
        client->Close(4000, "gave up");
        ASSERT_TRUE(PumpUntil([&] { return log.Ended(id); }));
        // A close asked for by the caller ends as Closed with the caller's own code, even though
        // no closing handshake with the peer was possible.
        ASSERT_EQ(log.Count(Kind::Closed, id), 1u);
        EXPECT_EQ(log.reports.back().code, 4000);
    }
    log.reports.clear();
    {
        auto client = NewClient();
        client->Connect("localhost", silent.Port());
        client->Connect("localhost", server->Port());  // one socket stuck, one on its way
    }                                                  // joins the I/O thread without waiting for either
    // Whatever the destroyed client had already queued is run here and must not reach the
    // handlers. The log was emptied before the block, so any entry would come from this client.
    MainThreadQueue::Shared().Drain();
    EXPECT_TRUE(log.reports.empty());
}

TEST_F(WebSocketClientTest, AHandlerMayDestroyItsClientOrReconnect) {
    // Declared before the handlers because they capture it by reference. The course is: first
    // opening, dropped connection, onError connects again, second opening, and the client is
    // destroyed inside its own report.
    std::unique_ptr<WebSocketClient> client;
    int opens = 0;
    bool ended = false;
    WebSocketHandlers handlers;
    handlers.onOpen = [&](SocketId) {
        if (++opens == 1) {
            server->DropConnections();
        } else {
            client.reset();  // the game drops its socket from inside the report
        }
    };
    handlers.onError = [&](SocketId, const std::string&) { client->Connect("localhost", server->Port()); };
    handlers.onClosed = [&](SocketId, uint16_t, const std::string&) { ended = true; };
    WebSocketOptions options;
    options.caFile = server->CaFile();
    client = std::make_unique<WebSocketClient>(handlers, options);
    client->Connect("localhost", server->Port());
    ASSERT_TRUE(PumpUntil([&] { return client == nullptr; }));
    EXPECT_EQ(opens, 2);
    // Runs what is still queued after the client is gone; onClosed must not be called for it.
    MainThreadQueue::Shared().Drain();
    EXPECT_FALSE(ended);
}

TEST_F(WebSocketClientTest, ConnectFailuresAreReportedNotThrown) {
    uint16_t closedPort = 0;
    {
        SilentListener gone;
        // The listener frees its port at the end of the block, so a connection to that number
        // should be refused.
        closedPort = gone.Port();
    }
    auto client = NewClient();
    SocketId refused = client->Connect("127.0.0.1", closedPort);
    ASSERT_TRUE(PumpUntil([&] { return log.Ended(refused); }));
    EXPECT_EQ(log.Count(Kind::Error, refused), 1u);

    // The server is reachable here, so this failure comes from reading the anchors and not from
    // the network, which is why the text is checked for the trust store.
    auto missing = NewClient(folder.File("no-such-ca.pem"));
    SocketId untrusted = missing->Connect("localhost", server->Port());
    ASSERT_TRUE(PumpUntil([&] { return log.Ended(untrusted); }));
    EXPECT_EQ(log.Count(Kind::Error, untrusted), 1u);
    EXPECT_NE(log.reports.back().text.find("trust store"), std::string::npos);
}

// The trust anchors are read once, by the first socket that reaches its TLS handshake: a socket that
// never gets that far reads none, and every later socket and client of the same CA file reuses them.
TEST_F(WebSocketClientTest, TrustAnchorsAreReadOnceAtTheFirstHandshake) {
    // Asking for the trust object reads nothing yet. Holding it lets the test watch the same
    // object that the clients will use.
    const std::shared_ptr<TlsTrust> trust = TlsTrust::For(server->CaFile());
    uint16_t closedPort = 0;
    {
        SilentListener gone;
        closedPort = gone.Port();
    }
    auto first = NewClient();
    SocketId refused = first->Connect("127.0.0.1", closedPort);
    ASSERT_TRUE(PumpUntil([&] { return log.Ended(refused); }));
    EXPECT_FALSE(trust->anchorsLoaded()) << "no handshake, nothing read";

    ConnectAndOpen(*first);
    EXPECT_TRUE(trust->anchorsLoaded());
    auto second = NewClient();
    ConnectAndOpen(*second);
    EXPECT_EQ(TlsTrust::For(server->CaFile()), trust) << "one set of anchors for every client of the file";
    EXPECT_EQ(TlsTrust::For(""), TlsTrust::For("")) << "and one for the system trust store";
    EXPECT_NE(TlsTrust::For(""), trust);

    // A server started anew writes a new CA to the same file: it is read anew, and trusted.
    first.reset();
    second.reset();
    // The old object is still held by trust, yet For must not hand it out again for the rewritten
    // file; its anchors are loaded, so the check on renewed would fail.
    StartServer({});
    const std::shared_ptr<TlsTrust> renewed = TlsTrust::For(server->CaFile());
    EXPECT_FALSE(renewed->anchorsLoaded());
    auto third = NewClient();
    // Opens only with the new anchors, since the old CA did not sign this server's certificate.
    ConnectAndOpen(*third);
}

}  // namespace
}  // namespace gridlark::platform
