// Many requests across many forced disconnects against the in-process test server: every request
// reaches the server with the bytes it was signed with, none is lost, each is applied once, and every
// reconnect writes the waiting requests again in queue order. Game time comes from the manual clock; the
// real network is polled in bounded loops.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "BackendTestKit.h"
#include "GameServer.h"
#include "services/UserAuthRegisterAPI.h"
#include "services/WssRequest.h"

namespace gridlark {
namespace {

using platform::Json;

// 50 rounds of 20 requests: 1,000 requests and 50 disconnects.
constexpr int kRounds = 50;
constexpr int kRequestsPerRound = 20;

class ReconnectReplayTest : public testing::BackendFixture {
  protected:
    ReconnectReplayTest() : server(StartServer()) {
        received = WebSocketsManager::OnWebSocketMessageReceived.Subscribe(
            [this](const std::string& p_text) { replies.push_back(Json::parse(p_text)); });
    }
    ~ReconnectReplayTest() override {
        WebSocketsManager::Shutdown();
        server->Stop();
    }

    bool AllProcessed() {
        for (const WssRequest& request : Queue().requestList) {
            if (!request.isProcessed) return false;
        }
        return true;
    }
    bool Reconnect() {
        bool done = false;
        ApiManager::UserAuthRegister()->TryReconnectToServer([&] { done = true; });
        return FramesUntil([&] { return done && AllProcessed(); });
    }
    std::vector<std::string> WaitingTexts() {
        std::vector<std::string> texts;
        for (const WssRequest& request : Queue().requestList) {
            if (!request.isProcessed) texts.push_back(request.requestMessage);
        }
        return texts;
    }
    // From p_from on, the server got a user_auth, then exactly p_waiting in order, then the reload the
    // reconnect queues behind them.
    void ExpectReplayInOrder(size_t p_from, const std::vector<std::string>& p_waiting, int p_round) {
        const std::vector<std::string> texts = server->ReceivedTexts();
        size_t at = p_from;
        while (at < texts.size() && Json::parse(texts[at]).value("request", "") != "user_auth") ++at;
        ASSERT_LE(at + 1 + p_waiting.size() + 1, texts.size()) << "round " << p_round;
        EXPECT_EQ(std::vector<std::string>(texts.begin() + at + 1, texts.begin() + at + 1 + p_waiting.size()),
                  p_waiting)
            << "round " << p_round;
        EXPECT_EQ(texts[at + 1 + p_waiting.size()], Queue().requestList.back().requestMessage)
            << "round " << p_round;
    }

    std::unique_ptr<testserver::GameServer> server;
    std::vector<Json> replies;
    platform::Subscription received;
};

TEST_F(ReconnectReplayTest, RequestsAcrossFiftyDisconnectsArriveAsSignedInOrderAndAreAppliedOnce) {
    StartGame();
    ASSERT_TRUE(Reconnect());  // registers and authenticates
    std::vector<WssRequest> sent;
    int swallowedTotal = 0;
    for (int round = 0; round < kRounds; ++round) {
        // The server applies the first ones and loses their replies; they wait for the next replay.
        const int swallowed = round % 3;
        swallowedTotal += swallowed;
        for (int i = 0; i < swallowed; ++i) server->SwallowNextReply("user_reload");
        const size_t before = server->ReceivedCount();
        for (int i = 0; i < kRequestsPerRound; ++i) {
            probe->SendAPIRequest(E_WssEndPoint::user_reload);
            sent.push_back(Queue().requestList.back());
        }
        // The link goes once a different share of the round has arrived (never fewer than the swallowed).
        const size_t arrived = swallowed + (round * 7) % (kRequestsPerRound - swallowed + 1);
        ASSERT_TRUE(FramesUntil([&] { return server->ReceivedCount() >= before + arrived; }));
        if (round % 2 == 0) {
            server->DropConnections();
        } else {
            server->CloseConnections(1001, "going away");
        }
        ASSERT_TRUE(FramesUntil([] { return WebSocketsManager::WebSocketStatus() == 4; })) << round;

        const std::vector<std::string> waiting = WaitingTexts();
        const size_t replayFrom = server->ReceivedCount();
        ASSERT_TRUE(Reconnect()) << "round " << round;
        ExpectReplayInOrder(replayFrom, waiting, round);
    }
    ASSERT_EQ(sent.size(), static_cast<size_t>(kRounds * kRequestsPerRound));

    // None lost, each byte-identical, first arrivals in queue order.
    const std::vector<std::string> texts = server->ReceivedTexts();
    std::map<std::string, size_t> firstArrival;
    for (size_t i = 0; i < texts.size(); ++i) firstArrival.try_emplace(texts[i], i);
    size_t previous = 0;
    for (const WssRequest& request : sent) {
        auto found = firstArrival.find(request.requestMessage);
        ASSERT_NE(found, firstArrival.end()) << "lost: " << request.requestMessage;
        EXPECT_GT(found->second, previous) << request.requestMessage;
        previous = found->second;
    }

    // Applied once: the server answered each at most once as new; a request whose answer never came
    // (swallowed, or lost with the link) was marked by "already_processed" when it was written again.
    const auto account = server->FindAccount(User().userId);
    ASSERT_TRUE(account);
    std::map<std::string, std::pair<int, int>> answers;  // request id -> (new, already processed)
    for (const Json& reply : replies) {
        const std::string kind = reply.value("response", "");
        if (kind == "user_reload") ++answers[reply.value("request_id", "")].first;
        if (kind == "already_processed") ++answers[reply.value("request_id", "")].second;
    }
    int answeredOnlyAsReplay = 0;
    for (const WssRequest& request : sent) {
        EXPECT_TRUE(account->answeredSignatures.contains(request.requestSignature)) << request.requestMessage;
        const auto [fresh, already] = answers[std::to_string(request.requestId)];
        EXPECT_LE(fresh, 1) << request.requestId;
        EXPECT_GE(fresh + already, 1) << request.requestId;
        answeredOnlyAsReplay += fresh == 0;
    }
    EXPECT_GE(answeredOnlyAsReplay, swallowedTotal);
    EXPECT_TRUE(AllProcessed());
    for (const auto& violation : server->Violations())
        ADD_FAILURE() << violation.detail << ": " << violation.text;
}

}  // namespace
}  // namespace gridlark
