// The offline queue: its file, the matching of replies to waiting requests, and what a restart keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "BackendTestKit.h"
#include "foundation/EncryptionUtility.h"
#include "services/WssRequest.h"

namespace gridlark {
namespace {

using testing::ReadText;
using testing::WriteText;

class OfflineRequestsQueueTest : public testing::BackendFixture {
  protected:
    OfflineRequestsQueueTest() { StartGame(); }

    // A request as a file may hold it: ids can repeat there (requests of an earlier run).
    static WssRequest Request(int32_t p_id) {
        WssRequest request(E_WssEndPoint::level_start, WssContent{{"level", p_id}});
        request.requestId = p_id;
        return request;
    }
    std::vector<int32_t> Ids() {
        std::vector<int32_t> ids;
        for (const WssRequest& request : Queue().requestList) ids.push_back(request.requestId);
        return ids;
    }
    std::string FileText() { return ReadText(StoreFolder() / "OfflineRequestsQueueSO.zqgl.dev"); }
    static void Receive(const std::string& p_text) {
        WebSocketsManager::OnWebSocketMessageReceived.Raise(p_text);
    }
};

TEST_F(OfflineRequestsQueueTest, FileHoldsEveryRequestWithItsTextUnderTheKnownKeys) {
    const WssRequest request = Request(7);
    Queue().QueueRequest(request);
    platform::Json expected = {
        {"requestList", platform::Json::array({{{"requestEndPoint", 5},
                                                {"requestId", 7},
                                                {"requestMessage", request.requestMessage},
                                                {"requestSignature", request.requestSignature},
                                                {"isProcessed", false}}})},
        {"_cachedRequestIndex", 0}};
    EXPECT_EQ(FileText(), expected.dump());

    Queue().ProcessRequest(7);
    EXPECT_NE(FileText().find(R"("isProcessed":true}],"_cachedRequestIndex":0})"), std::string::npos)
        << FileText();

    // The file is written from each request's kept text: it must stay what the store's fields give.
    Queue().QueueRequest(
        WssRequest(E_WssEndPoint::club_chat, WssContent{{"text", std::string("\"é\n\x01\xE2\x80\xA8")}}));
    Queue().QueueRequest(Request(8));
    Queue().ProcessRequest(8);
    Queue().ProcessRequest(99);
    EXPECT_EQ(FileText(), platform::DumpJson(Queue().ToJson()));
    Queue().requestList[2].isProcessed = false;
    Queue().SaveData();
    EXPECT_EQ(FileText(), platform::DumpJson(Queue().ToJson()));
    Queue().ResetData();
    Queue().SaveData();
    EXPECT_EQ(FileText(), R"({"requestList":[],"_cachedRequestIndex":0})");
}

// The file keeps the text written up to the first request that changed: after every kind of change,
// plain and encrypted, it must still be exactly the text of the store's fields.
TEST_F(OfflineRequestsQueueTest, KeptFileTextFollowsEveryKindOfChange) {
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"appends",
         [&] {
             for (int32_t id : {1, 2, 3, 4}) Queue().QueueRequest(Request(id));
         }},
        {"the last is marked", [&] { Queue().ProcessRequest(4); }},
        {"one in the middle is marked", [&] { Queue().ProcessRequest(2); }},
        {"no request matches", [&] { Queue().ProcessRequest(77); }},
        {"the replay clears, then queues",
         [&] {
             Queue().ClearProcessedRequests();
             Queue().QueueRequest(Request(5));
         }},
        {"the list is changed in place",
         [&] {
             Queue().requestList.pop_back();
             Queue().requestList[0].isProcessed = true;
             std::swap(Queue().requestList[0], Queue().requestList[1]);
             Queue().SaveData();
         }},
        {"the file is read back, then queued to",
         [&] {
             Queue().LoadData();
             Queue().QueueRequest(Request(6));
         }},
        {"reset, then queued to",
         [&] {
             Queue().ResetData();
             Queue().QueueRequest(Request(7));
         }},
    };
    for (const auto encrypt : {DataManager::E_EncryptType::NoEncrypt, DataManager::E_EncryptType::Encrypt}) {
        DataManager::EncryptType = encrypt;
        Queue().ResetData();
        for (const auto& [name, change] : changes) {
            change();
            const std::string expected = platform::DumpJson(Queue().ToJson());
            if (encrypt == DataManager::E_EncryptType::Encrypt) {
                const std::string file = ReadText(StoreFolder() / "OfflineRequestsQueueSO.zqgl");
                EXPECT_EQ(EncryptionUtility::DecryptString(file), expected) << name;
            } else {
                EXPECT_EQ(FileText(), expected) << name;
            }
        }
    }
    DataManager::EncryptType = DataManager::E_EncryptType::NoEncrypt;
}

TEST_F(OfflineRequestsQueueTest, RepliesMarkTheOldestWaitingRequestWithTheirIdAndSaveOnlyAChange) {
    for (int32_t id : {3, 4, 3}) Queue().QueueRequest(Request(id));
    struct Step {
        int32_t reply;
        int32_t markedIndex;
        bool saved;
    };
    for (const Step& step :
         {Step{3, 0, true}, Step{3, 2, true}, Step{3, -1, true}, Step{0, -1, false}, Step{4, 1, true}}) {
        std::filesystem::remove(StoreFolder() / "OfflineRequestsQueueSO.zqgl.dev");
        Queue().ProcessRequest(step.reply);
        EXPECT_EQ(Queue().CachedRequestIndex(), step.markedIndex) << "reply " << step.reply;
        EXPECT_EQ(std::filesystem::exists(StoreFolder() / "OfflineRequestsQueueSO.zqgl.dev"), step.saved)
            << "reply " << step.reply << ": saved exactly when something changed";
    }
    for (const WssRequest& request : Queue().requestList) EXPECT_TRUE(request.isProcessed);
}

TEST_F(OfflineRequestsQueueTest, PushesToALongQueueWriteNothing) {
    for (int32_t id = 1; id <= 300; ++id) Queue().QueueRequest(Request(id));
    const auto file = StoreFolder() / "OfflineRequestsQueueSO.zqgl.dev";
    // Chat pushes carry no request id; a late duplicate names an id that waits no more.
    Queue().ProcessRequest(1);
    Receive(R"({"response":"club_activity","chat_id":6})");  // the index leaves the marked request
    engine().Frame();
    WriteText(file, "untouched");
    for (int push = 0; push < 1000; ++push) {
        Receive(R"({"response":"club_activity","chat_id":7})");
        Receive(R"({"response":"level_start","request_id":"1"})");
    }
    engine().Frame();
    EXPECT_EQ(FileText(), "untouched");
    Receive(R"({"response":"level_start","request_id":"2"})");
    engine().Frame();
    EXPECT_NE(FileText(), "untouched");
    EXPECT_TRUE(Queue().requestList[1].isProcessed);
}

TEST_F(OfflineRequestsQueueTest, RepliesOfOneFrameAreWrittenOnceWhenItEndsAndANewRequestAtOnce) {
    for (int32_t id = 1; id <= 5; ++id) Queue().QueueRequest(Request(id));
    const auto file = StoreFolder() / "OfflineRequestsQueueSO.zqgl.dev";
    const auto marksInFile = [&] {
        const platform::Json saved = platform::Json::parse(FileText());
        std::vector<bool> marks;
        for (const platform::Json& request : saved["requestList"])
            marks.push_back(request.value("isProcessed", false));
        return marks;
    };
    std::filesystem::remove(file);
    Receive(R"({"response":"level_start","request_id":"1"})");
    Receive(R"({"response":"level_start","request_id":"2"})");
    EXPECT_FALSE(std::filesystem::exists(file)) << "the replies' marks wait for the end of the frame";
    Queue().QueueRequest(Request(6));
    EXPECT_EQ(marksInFile(), (std::vector<bool>{true, true, false, false, false, false}))
        << "a new request is written at once, with the marks so far";
    Receive(R"({"response":"error","error":"invalid_value","request_id":"3"})");
    Receive(R"({"response":"level_start","request_id":"4"})");
    engine().Frame();
    EXPECT_EQ(FileText(), platform::DumpJson(Queue().ToJson()));
    EXPECT_EQ(marksInFile(), (std::vector<bool>{true, true, true, true, false, false}));

    std::filesystem::remove(file);
    engine().Frame();
    EXPECT_FALSE(std::filesystem::exists(file)) << "a frame without a reply writes nothing";
    Receive(R"({"response":"level_start","request_id":"5"})");
    QuitGame();
    StartGame();
    EXPECT_EQ(Ids(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(Queue().requestList[4].isProcessed) << "a reply on the last frame before a quit is kept";
}

TEST_F(OfflineRequestsQueueTest, ABatchWritesItsChangesOnceWhenTheOutermostEnds) {
    const auto file = StoreFolder() / "OfflineRequestsQueueSO.zqgl.dev";
    {
        OfflineRequestsQueueSO::SaveBatch batch(Queue());
        std::filesystem::remove(file);
        Queue().QueueRequest(Request(1));
        {
            OfflineRequestsQueueSO::SaveBatch inner(Queue());
            Queue().QueueRequest(Request(2));
        }
        Queue().ProcessRequest(1);
        EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is written while a batch is open";
    }
    EXPECT_EQ(FileText(), platform::DumpJson(Queue().ToJson()));
    EXPECT_EQ(Ids(), (std::vector<int32_t>{1, 2}));

    std::filesystem::remove(file);
    { OfflineRequestsQueueSO::SaveBatch unchanged(Queue()); }
    EXPECT_FALSE(std::filesystem::exists(file)) << "a batch without a change writes nothing";
    Queue().QueueRequest(Request(3));
    EXPECT_EQ(FileText(), platform::DumpJson(Queue().ToJson())) << "after a batch a change saves at once";
}

TEST_F(OfflineRequestsQueueTest, ClearingKeepsTheOrderAndTheCounterFollowsTheLastRequest) {
    for (int32_t id : {7, 8, 9, 12, 13}) Queue().QueueRequest(Request(id));
    Queue().ProcessRequest(7);
    Queue().ProcessRequest(9);
    Queue().ClearProcessedRequests();
    EXPECT_EQ(Ids(), (std::vector<int32_t>{8, 12, 13}));

    RequestAutoId::Reset(99);
    Queue().UpdateRequestId();
    EXPECT_EQ(RequestAutoId::Peek(), 14);

    Queue().ResetData();
    RequestAutoId::Reset(99);
    Queue().UpdateRequestId();
    EXPECT_EQ(RequestAutoId::Peek(), 99) << "an empty queue leaves the counter alone";
    Queue().requestList.push_back(WssRequest(E_WssEndPoint::user_auth, std::nullopt));
    Queue().UpdateRequestId();
    EXPECT_EQ(RequestAutoId::Peek(), 1) << "a last id of -1 continues at 1";
}

TEST_F(OfflineRequestsQueueTest, RestartKeepsTheRequestsTheirTextsAndTheirMarks) {
    const WssRequest first = Request(1), second = Request(2);
    Queue().QueueRequest(first);
    Queue().QueueRequest(second);
    Queue().ProcessRequest(1);

    QuitGame();
    StartGame();
    ASSERT_EQ(Ids(), (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(Queue().requestList[0].isProcessed);
    EXPECT_FALSE(Queue().requestList[1].isProcessed);
    EXPECT_EQ(Queue().requestList[1].requestMessage, second.requestMessage);
    EXPECT_EQ(Queue().requestList[1].requestSignature, second.requestSignature);
    EXPECT_EQ(Queue().requestList[1].requestEndPoint, E_WssEndPoint::level_start);
}

TEST_F(OfflineRequestsQueueTest, CorruptFileIsLoggedAndTheQueueStartsEmpty) {
    QuitGame();
    WriteText(StoreFolder() / "OfflineRequestsQueueSO.zqgl.dev", R"({"requestList":[{"requestId":"x")");
    StartGame();
    EXPECT_TRUE(Queue().requestList.empty());
    EXPECT_TRUE(log.Contains("OfflineRequestsQueueSO.zqgl.dev could not be read")) << log.Joined();
    Queue().QueueRequest(Request(1));
    EXPECT_EQ(Ids(), (std::vector<int32_t>{1}));

    QuitGame();
    WriteText(
        StoreFolder() / "OfflineRequestsQueueSO.zqgl.dev",
        R"({"requestList":[{"requestId":4},{"requestId":5,"requestMessage":"{}"},{"requestId":"six"}]})");
    StartGame();
    EXPECT_EQ(Ids(), (std::vector<int32_t>{5})) << "entries without a text can never be sent";
    EXPECT_TRUE(log.Contains("[OfflineRequestsQueueSO] Dropped 2 queued requests without a text"))
        << log.Joined();
}

}  // namespace
}  // namespace gridlark
