// The local game server against clients that send too much: frames of 4 MB, a request nested a million
// levels deep, replies left unread. Each such connection is closed, nothing is held for it afterwards,
// the server stays up and the next good client is answered.
#include "GameServer.h"
#include "NetTestKit.h"

namespace gridlark::platform {
namespace {

using namespace nettest;

// A request signed over its raw text, which may be nested too deep for a JSON value to hold.
std::string SignedRaw(const std::string& p_body) {
    const std::string signature = Sha1Hex(p_body + GRIDLARK_SIGNING_CONSTANT);
    return p_body.substr(0, p_body.size() - 1) + ",\"request_signature\":\"" + signature + "\"}";
}

class TestServerLimits : public ::testing::Test {
  protected:
    TestServerLimits() {
        testserver::GameServerOptions options;
        options.caFile = folder.File("ca.pem");
        options.requireAuth = false;
        server = std::make_unique<testserver::GameServer>(options);
        server->Start();
        socketOptions.caFile = server->CaFile();
    }

    // A good client's reload is answered.
    void ExpectAGoodClientAnswered() {
        ReportLog log;
        WebSocketClient client(log.Handlers(), socketOptions);
        SocketId id = client.Connect("localhost", server->Port());
        ASSERT_TRUE(PumpUntil([&] { return log.Count(Report::E_Kind::Open, id) == 1 || log.Ended(id); }));
        client.SendText(SignedRequest("user_reload", Json::object(), "1"));
        ASSERT_TRUE(PumpUntil([&] { return !log.Messages().empty() || log.Ended(id); }));
        ASSERT_FALSE(log.Messages().empty());
        EXPECT_EQ(Json::parse(log.Messages()[0])["response"], "user_reload");
    }

    // Sends p_count copies of p_text on one connection and waits until the server closed it.
    void SendUntilClosed(const std::string& p_text, int p_count) {
        ReportLog log;
        WebSocketClient client(log.Handlers(), socketOptions);
        SocketId id = client.Connect("localhost", server->Port());
        ASSERT_TRUE(PumpUntil([&] { return log.Count(Report::E_Kind::Open, id) == 1; }));
        for (int i = 0; i < p_count && !log.Ended(id); ++i) {
            client.SendText(p_text);
            MainThreadQueue::Shared().Drain();
        }
        EXPECT_TRUE(PumpUntil([&] { return log.Ended(id); })) << "the server closes the connection";
        EXPECT_TRUE(log.Messages().empty()) << "nothing of it was answered";
    }

    TempFolder folder;
    std::unique_ptr<testserver::GameServer> server;
    WebSocketOptions socketOptions;
};

TEST_F(TestServerLimits, FramesOfFourMegabytesCloseTheConnectionAndLeaveNothingHeld) {
    const std::string huge = "{\"request\":\"user_reload\",\"x\":\"" + std::string(4 << 20, 'a') + "\"}";
    for (int connection = 0; connection < 5; ++connection) SendUntilClosed(huge, 10);
    EXPECT_TRUE(PumpUntil([&] { return server->OpenConnections() == 0 && server->BufferedBytes() == 0; }));
    EXPECT_TRUE(server->ReceivedTexts().empty()) << "no frame over the limit reaches the checks";
    ExpectAGoodClientAnswered();
}

TEST_F(TestServerLimits, ARequestNestedAMillionLevelsDeepIsRefusedUnparsed) {
    // Over the frame limit: the connection is closed unread.
    SendUntilClosed(
        "{\"request\":\"user_reload\",\"x\":" + std::string(1000000, '[') + std::string(1000000, ']') + "}",
        1);
    // Under it, signed and as deep as fits: refused with an error before it is parsed.
    ReportLog log;
    WebSocketClient client(log.Handlers(), socketOptions);
    SocketId id = client.Connect("localhost", server->Port());
    ASSERT_TRUE(PumpUntil([&] { return log.Count(Report::E_Kind::Open, id) == 1; }));
    const size_t levels = testserver::kMaxFrameBytes / 2 - 200;
    client.SendText(SignedRaw("{\"request\":\"user_reload\",\"x\":" + std::string(levels, '[') +
                              std::string(levels, ']') +
                              ",\"request_id\":\"1\",\"request_time\":\"2024-03-07 09:05:03\"}"));
    ASSERT_TRUE(PumpUntil([&] { return !log.Messages().empty() || log.Ended(id); }));
    ASSERT_FALSE(log.Messages().empty());
    EXPECT_EQ(Json::parse(log.Messages()[0])["error"], "invalid_value");
    ExpectAGoodClientAnswered();
}

}  // namespace
}  // namespace gridlark::platform
