// The request hub without a server: reply routing, processed marks, error codes and the send modes while
// offline (the backend settings point at a port where nothing listens).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BackendTestKit.h"
#include "services/UserAuthRegisterAPI.h"
#include "services/WssRequest.h"

namespace gridlark {
namespace {

using platform::Json;

// Starts a game whose backend port has no listener and feeds reply texts straight into the
// socket's message event, so the tests exercise the hub's own handling without a server. What a
// text did is read back from the processed marks in the offline queue, the codes collected in
// raised, the log and the socket status: 4 means no socket, 0 means connecting. Receive acts
// within the call, so marks and codes can be checked at once, while stored marks and delayed
// reconnects need frames to pass.
class ApiManagerTest : public testing::BackendFixture {
  protected:
    ApiManagerTest() {
        StartGame();
        // The handle has to stay in a member: once a subscription is reset its callback is gone,
        // and raised would stay empty.
        errors =
            ApiManager::OnServerError.Subscribe([this](E_APIError p_error) { raised.push_back(p_error); });
    }

    // Puts a request into the queue directly, past the hub's send methods, so the test picks the
    // id and no reconnect starts. The same id may be queued more than once.
    void Waiting(int32_t p_id, E_WssEndPoint p_endPoint = E_WssEndPoint::level_start) {
        WssRequest request(p_endPoint, std::nullopt);
        request.requestId = p_id;
        DataManager::OfflineRequestsQueue()->QueueRequest(request);
    }
    // One flag for each queued request in queue order, so a position matches the order of the
    // Waiting calls.
    std::vector<bool> Marks() {
        std::vector<bool> marks;
        for (const WssRequest& request : Queue().requestList) marks.push_back(request.isProcessed);
        return marks;
    }
    static void Receive(const std::string& p_text) {
        WebSocketsManager::OnWebSocketMessageReceived.Raise(p_text);
    }
    // Drains the network reports without running frames, so that no game time passes.
    static bool ReportsUntil(const std::function<bool()>& p_done) {
        // The limit is ten seconds of real time, because a failed connect is reported by the
        // network and not by the game clock. The condition is evaluated once more at the end, so a
        // result that came with the last drain still counts.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!p_done() && std::chrono::steady_clock::now() < deadline)
            platform::MainThreadQueue::Shared().Drain();
        return p_done();
    }
    // Runs frames one by one and tells whether a connect started in one of them.
    bool ConnectsWithin(double p_seconds) {
        // A second counts as 60 frames, so 0.2 gives 12 frames. The status is looked at after each
        // frame, since a connect that started and failed again before the end would be missed by
        // one look after the loop.
        for (int frame = 0; frame < static_cast<int>(p_seconds * 60); ++frame) {
            engine().Frame();
            if (WebSocketsManager::WebSocketStatus() != 4) return true;
        }
        return false;
    }

    platform::Subscription errors;
    std::vector<E_APIError> raised;
};

TEST_F(ApiManagerTest, ReplyMarksItsRequestAndReachesEveryListenerInOrderWhole) {
    // Two requests share id 5. One reply marks one of them, the first still unmarked, and the
    // second reply below then falls to the other.
    Waiting(5);
    Waiting(5);
    std::vector<std::string> calls;
    for (const char* who : {"first", "second", "third"}) {
        probe->RegisterAPIListener(E_WssEndPoint::level_start, [&calls, who](const Json& p_reply) {
            calls.push_back(std::string(who) + ":" + p_reply.value("ask_level_feedback", ""));
        });
    }
    Receive(R"({"response":"level_start","request_id":"5","ask_level_feedback":"1"})");
    EXPECT_EQ(calls, (std::vector<std::string>{"first:1", "second:1", "third:1"}));
    EXPECT_EQ(Marks(), (std::vector<bool>{true, false}));
    // The mark is looked for in the store file after a frame has run. It is written as the
    // position in the queue, 0, and not as the request id 5.
    engine().Frame();
    EXPECT_NE(testing::ReadText(StoreFolder() / "OfflineRequestsQueueSO.zqgl.dev").find("{\"marks\":[0]}"),
              std::string::npos);

    Receive(R"({"response":"level_start","request_id":5})");
    EXPECT_EQ(Marks(), (std::vector<bool>{true, true})) << "a numeric id counts too";
}

TEST_F(ApiManagerTest, ListenersLeaveWithTheirHandleOrTheirModuleAlsoWhileAReplyIsDispatched) {
    std::vector<std::string> calls;
    platform::Subscription second, third;
    platform::Subscription first =
        ApiManager::AddResponseListener(E_WssEndPoint::level_start, [&](const Json&) {
            calls.push_back("first");
            third.Reset();  // a later one, removed before its turn
        });
    second = ApiManager::AddResponseListener(E_WssEndPoint::level_start, [&](const Json&) {
        calls.push_back("second");
        second.Reset();  // itself, while it runs
    });
    third = ApiManager::AddResponseListener(E_WssEndPoint::level_start,
                                            [&](const Json&) { calls.push_back("third"); });
    // No handle is kept for the module's listener; its life is tied to the module, and it ends
    // once the object is destroyed and a frame has run.
    auto* module = platform::GameObject::Create("Module")->AddComponent<testing::ProbeModule>();
    engine().Frame();
    module->RegisterAPIListener(E_WssEndPoint::level_start, [&](const Json&) { calls.push_back("module"); });

    Receive(R"({"response":"level_start","request_id":"1"})");
    // The third listener is removed before its turn in this very dispatch, and the second removes
    // itself while running, yet the module behind them is still called.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "module"}));
    calls.clear();
    platform::Destroy(module->gameObject());
    engine().Frame();
    Receive(R"({"response":"level_start","request_id":"2"})");
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    first.Reset();
    calls.clear();
    Receive(R"({"response":"level_start","request_id":"3"})");
    EXPECT_TRUE(calls.empty());
}

TEST_F(ApiManagerTest, OnlyAReplyThatAnswersARequestMarksIt) {
    Waiting(9);
    Waiting(10);
    Waiting(11, E_WssEndPoint::user_reload);
    int levelStarts = 0, nones = 0;
    // End point names are case-sensitive: "Level_Start" goes to the listeners of none, while
    // club_activity is a known name and does not. The level_start reply with id 11 reaches its
    // listeners but marks nothing, because request 11 is a user_reload.
    probe->RegisterAPIListener(E_WssEndPoint::level_start, [&](const Json&) { ++levelStarts; });
    probe->RegisterAPIListener(E_WssEndPoint::none, [&](const Json&) { ++nones; });
    // Neither a push, nor a reply of no known end point, nor another end point's reply answers them.
    for (const char* text : {R"({"response":"club_activity","request_id":"10","chat_id":1})",
                             R"({"response":"Level_Start","request_id":"10"})",
                             R"({"response":"level_start","request_id":"11"})"}) {
        Receive(text);
    }
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(nones, 1) << "an unknown response still reaches its listeners";
    EXPECT_EQ(levelStarts, 1);
    // This answer names no end point, so the id alone decides what it marks, and the level_start
    // listeners are not called for it.
    Receive(R"({"response":"already_processed","request_id":"9"})");
    Receive(R"({"response":"user_reload","request_id":"11"})");
    EXPECT_EQ(Marks(), (std::vector<bool>{true, false, true})) << "an already-processed answer marks any";
    EXPECT_EQ(levelStarts, 1);
    EXPECT_TRUE(raised.empty());
}

TEST_F(ApiManagerTest, MalformedTextsAreLoggedAndChangeNothing) {
    Waiting(1);
    int calls = 0;
    probe->RegisterAPIListener(E_WssEndPoint::none, [&](const Json&) { ++calls; });
    // Valid JSON is not enough: the array and the bare string parse, but only an object can be a
    // reply.
    for (const char* text :
         {"", "not json", "[1,2]", R"({"response":"level_start","request_id":"1")", "\"1\""}) {
        Receive(text);
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Marks(), (std::vector<bool>{false}));
    EXPECT_EQ(log.Count("[API Manager] Dropped a message that is not a JSON object"), 5u);
    Receive(R"({"response":"level_start","request_id":{"id":1}})");
    EXPECT_EQ(Marks(), (std::vector<bool>{false})) << "an id that is neither text nor number is 0";
}

TEST_F(ApiManagerTest, RepliesNestedPastTheProtocolsDepthAreDroppedWithoutHarm) {
    int calls = 0;
    probe->RegisterAPIListener(E_WssEndPoint::level_start, [&](const Json&) { ++calls; });
    struct Case {
        const char* open;
        const char* close;
        // The reply object counts as a level too: 63 levels inside it make 64 and are kept, 64
        // make 65 and are dropped. A million levels would exhaust the stack of a parser that
        // recurses without a limit.
        int levels;  // below the reply object itself
        bool kept;
    };
    for (const Case& c :
         {Case{"[", "]", 1000000, false}, Case{R"({"a":)", "}", 1000000, false}, Case{"[", "]", 64, false},
          Case{"[", "]", 63, true}, Case{R"({"a":)", "}", 63, true}}) {
        // Dropped rounds leave their request unmarked, so several with id 1 are waiting by the
        // first kept round. Comparing counts before and after shows that a kept reply marks
        // exactly one of them.
        Waiting(1);
        std::string text = R"({"response":"level_start","request_id":"1","data":)";
        for (int i = 0; i < c.levels; ++i) text += c.open;
        text += "0";
        for (int i = 0; i < c.levels; ++i) text += c.close;
        text += "}";
        const int before = calls;
        const auto marked = [&] {
            const std::vector<bool> marks = Marks();
            return std::count(marks.begin(), marks.end(), true);
        };
        const auto markedBefore = marked();
        Receive(text);
        EXPECT_EQ(calls - before, c.kept ? 1 : 0) << c.open << " x " << c.levels;
        EXPECT_EQ(marked() - markedBefore, c.kept ? 1 : 0) << c.open << " x " << c.levels;
    }
    EXPECT_EQ(log.Count("[API Manager] Dropped a message nested deeper than 64 levels"), 3u);
}

TEST_F(ApiManagerTest, ErrorRepliesRaiseTheirCodeAndMarkOnlyTheRequestTheyName) {
    Waiting(3);
    Waiting(4);
    Waiting(5);
    Receive(R"({"response":"error","error":"invalid_value"})");
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false, false})) << "no id, nothing to mark";
    Receive(R"({"response":"error","error":"invalid_value","request_id":"4"})");
    EXPECT_EQ(Marks(), (std::vector<bool>{false, true, false}))
        << "a refused request is not replayed for ever";
    // Unlike invalid_value, this error leaves the request it names unmarked, so it stays in the
    // queue to be sent again.
    Receive(R"({"response":"error","error":"authentication_failure","request_id":"5"})");
    EXPECT_EQ(Marks(), (std::vector<bool>{false, true, false})) << "it waits for the next authentication";
    EXPECT_EQ(raised, (std::vector<E_APIError>{E_APIError::invalid_value, E_APIError::invalid_value,
                                               E_APIError::authentication_failure}));
}

TEST_F(ApiManagerTest, HelpIsFullReloadsThePlayerDataAndLeavesTheQueueAlone) {
    Waiting(3);
    Receive(R"({"response":"error","error":"help_is_full"})");
    EXPECT_TRUE(log.Contains("[ClubDataSO] The help request is already full"));
    // The second entry is the reload that the error itself queued behind the waiting request.
    ASSERT_EQ(Queue().requestList.size(), 2u);
    EXPECT_FALSE(Queue().requestList[0].isProcessed);
    EXPECT_EQ(Queue().requestList[1].requestEndPoint, E_WssEndPoint::user_reload);
    EXPECT_EQ(raised, (std::vector<E_APIError>{E_APIError::help_is_full}));
}

TEST_F(ApiManagerTest, UnknownErrorsReconnectAtOnceThenLessAndLessOften) {
    const char* unknown = R"({"response":"error","error":"server_on_fire"})";
    Receive(unknown);
    EXPECT_TRUE(log.Contains(
        "[API Manager] Unknown parsed error, check wss for error type. Client now forces a UserReload."));
    EXPECT_EQ(raised, (std::vector<E_APIError>{E_APIError::none}));
    EXPECT_EQ(WebSocketsManager::WebSocketStatus(), 0) << "the first reconnects at once";
    // The connect fails as nothing listens. Waiting without frames keeps game time still, so the
    // delay measured next starts from the following error.
    ASSERT_TRUE(ReportsUntil([] { return WebSocketsManager::WebSocketStatus() == 4; }));

    Receive(unknown);
    EXPECT_EQ(WebSocketsManager::WebSocketStatus(), 4);
    // The second error in a run waits 2 seconds: nothing by 1.9, a connect by 2.1. The third waits
    // 4, bracketed in the same way by 3.9 and 4.1.
    EXPECT_FALSE(ConnectsWithin(1.9));
    EXPECT_TRUE(ConnectsWithin(0.2));
    ASSERT_TRUE(ReportsUntil([] { return WebSocketsManager::WebSocketStatus() == 4; }));

    Receive(unknown);
    EXPECT_FALSE(ConnectsWithin(3.9));
    EXPECT_TRUE(ConnectsWithin(0.2));
    ASSERT_TRUE(ReportsUntil([] { return WebSocketsManager::WebSocketStatus() == 4; }));

    Receive(R"({"response":"user_reload","request_id":"0"})");  // a reply that answers nothing of ours
    Receive(unknown);
    EXPECT_EQ(WebSocketsManager::WebSocketStatus(), 4) << "the run of errors goes on";
    // The fourth delay is checked from above only: a connect has to start within 8.2 seconds. Had
    // the unmatched reply ended the run, the status would already have been 0 before this line.
    ASSERT_TRUE(ConnectsWithin(8.2));
    ASSERT_TRUE(ReportsUntil([] { return WebSocketsManager::WebSocketStatus() == 4; }));

    Waiting(7, E_WssEndPoint::user_reload);
    Receive(R"({"response":"user_reload","request_id":"7"})");  // an answered request ends the run
    Receive(unknown);
    EXPECT_EQ(WebSocketsManager::WebSocketStatus(), 0);
}

TEST_F(ApiManagerTest, OfflineSendModes) {
    probe->QueueApiRequest(E_WssEndPoint::user_identifier, WssContent{{"idfa", std::string()}});
    EXPECT_EQ(WebSocketsManager::WebSocketStatus(), 4) << "queued only: no reconnect";
    ASSERT_EQ(Queue().requestList.size(), 1u);

    int internetActions = 0;
    probe->SendInternetRequiredAPIRequest(E_WssEndPoint::roadmap_event, std::nullopt,
                                          [&] { ++internetActions; });
    EXPECT_EQ(internetActions, 1) << "no socket: the action runs inside the call";
    EXPECT_EQ(Queue().requestList.size(), 1u) << "never queued";

    // No frame runs between this call and the read of the file, so the request has to be stored
    // inside the call. A crash during the reconnect then cannot lose it.
    probe->SendAPIRequest(E_WssEndPoint::level_start, WssContent{{"level", 4}});
    EXPECT_NE(testing::ReadText(StoreFolder() / "OfflineRequestsQueueSO.zqgl.dev").find("level_start"),
              std::string::npos)
        << "in the file before the reconnect begins";
    EXPECT_EQ(WebSocketsManager::WebSocketStatus(), 0) << "a reconnect started";
    ASSERT_TRUE(ReportsUntil([] { return WebSocketsManager::WebSocketStatus() == 4; }));
    engine().Frame();

    int timeOuts = 0;
    probe->SendTimedOutAPIRequest(E_WssEndPoint::win_streak_event, std::nullopt, [&] { ++timeOuts; });
    // The three entries are user_identifier, level_start and win_streak_event; roadmap_event was
    // never stored. Here the action does not replace queueing: the request stays for a later
    // replay even though its action runs.
    EXPECT_EQ(Queue().requestList.size(), 3u);
    ASSERT_TRUE(FramesUntil([&] { return timeOuts == 1; })) << "the failed reconnect runs the action";
    EXPECT_FALSE(WebSocketsManager::IsConnected());
}

}  // namespace
}  // namespace gridlark
