// The offline queue: its file, the matching of replies to waiting requests, and what a restart keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "BackendTestKit.h"
#include "services/WssRequest.h"

namespace gridlark {
namespace {

using testing::ReadText;
using testing::WriteText;

// The tests change the queue by direct calls, by replies raised on the socket event and by
// restarts, then compare what it holds with its file. The plain file is a log: a header line, a
// record with the whole queue, then one record for each saved change. Filed replays that log on
// its own, while ExpectFileHoldsTheQueue goes through the queue's reader, so writer and reader are
// checked separately. A direct call saves at once unless a batch is open; marks from received
// replies wait for the end of the frame.
class OfflineRequestsQueueTest : public testing::BackendFixture {
  protected:
    // The game runs before each test body. A test that prepares a file by hand has to quit first,
    // write it, and start again.
    OfflineRequestsQueueTest() { StartGame(); }

    // A request as a file may hold it: ids can repeat there (requests of an earlier run).
    static WssRequest Request(int32_t p_id) {
        // The id is set after construction, so it can repeat or skip; message and signature stay
        // as the constructor made them.
        WssRequest request(E_WssEndPoint::level_start, WssContent{{"level", p_id}});
        request.requestId = p_id;
        return request;
    }
    std::vector<int32_t> Ids() {
        std::vector<int32_t> ids;
        for (const WssRequest& request : Queue().requestList) ids.push_back(request.requestId);
        return ids;
    }
    std::filesystem::path File() const { return StoreFolder() / "OfflineRequestsQueueSO.zqgl.dev"; }
    std::string FileText() const { return ReadText(File()); }
    // The queue as the plain file's log gives it: its first record, then each change in turn.
    platform::Json Filed() const {
        // Reads the text line by line, so it suits the unencrypted file only, and a record must
        // never contain a raw line break.
        std::istringstream lines(FileText());
        std::string line;
        std::getline(lines, line);
        EXPECT_EQ(line, "gridlark-log 1");
        std::getline(lines, line);
        platform::Json queue = platform::Json::parse(line);
        // A reference into the queue, so the changes below alter the object that is returned.
        platform::Json& list = queue["requestList"];
        while (std::getline(lines, line)) {
            const platform::Json change = platform::Json::parse(line);
            // The parts apply in a fixed order: clear, marks, add, index. Positions in marks count
            // in the list after clearing. With ids 1, 2, 3, 4 and 2 and 4 processed, clearing
            // leaves 1 and 3, so a mark at position 1 in the same record means id 3, not id 2.
            if (change.contains("clear")) {
                platform::Json kept = platform::Json::array();
                for (const platform::Json& request : list)
                    if (!request["isProcessed"].get<bool>()) kept.push_back(request);
                list = kept;
            }
            // A record holds only the parts that changed; the empty default covers the others.
            for (const platform::Json& position : change.value("marks", platform::Json::array()))
                list[position.get<size_t>()]["isProcessed"] = true;
            for (const platform::Json& request : change.value("add", platform::Json::array()))
                list.push_back(request);
            if (change.contains("index")) queue["_cachedRequestIndex"] = change["index"];
        }
        return queue;
    }
    // The file, read back by the queue itself, gives what the queue holds.
    void ExpectFileHoldsTheQueue(const std::string& p_after) {
        // Taken before LoadData, which replaces the fields. The test then goes on with the queue
        // as read back, so later changes build on loaded state.
        const std::string held = platform::DumpJson(Queue().ToJson());
        Queue().LoadData();
        EXPECT_EQ(platform::DumpJson(Queue().ToJson()), held) << p_after;
    }
    // Raises the event the socket would raise, so a reply takes the game's own path without a
    // server.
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
    // Comparing text also pins the order of the keys, which comparing parsed objects could let
    // pass.
    EXPECT_EQ(FileText(), "gridlark-log 1\n" + expected.dump() + "\n")
        << "the queue's object is the first record";

    // The match is at position 0, where the index already stands, so the record carries the mark
    // and no index.
    Queue().ProcessRequest(7);
    EXPECT_TRUE(FileText().ends_with("\n{\"marks\":[0]}\n")) << FileText();

    // The records are written from each request's kept text: they must give what the store's fields give.
    Queue().QueueRequest(
        WssRequest(E_WssEndPoint::club_chat, WssContent{{"text", std::string("\"é\n\x01\xE2\x80\xA8")}}));
    Queue().QueueRequest(Request(8));
    Queue().ProcessRequest(8);
    // No request has this id, so the index moves to -1. That is a change too and has to reach the
    // file.
    Queue().ProcessRequest(99);
    // The chat text holds a quote, a line break and a control character. Unescaped, the line break
    // alone would split its record in two and the replay would fail to parse it.
    EXPECT_EQ(Filed(), Queue().ToJson());
    // A marks record can set a mark but not take it back, so this save has to put the request's
    // state into the file another way.
    Queue().requestList[2].isProcessed = false;
    Queue().SaveData();
    EXPECT_EQ(Filed(), Queue().ToJson());
    Queue().ResetData();
    Queue().SaveData();
    EXPECT_EQ(FileText(),
              "gridlark-log 1\n"
              R"({"requestList":[],"_cachedRequestIndex":0})"
              "\n");
}

// After every kind of change, plain and encrypted, the file read back must give the store's fields.
TEST_F(OfflineRequestsQueueTest, TheFileReadBackFollowsEveryKindOfChange) {
    // The steps build on each other. Ids 1 to 4 are queued, 4 and 2 are marked, clearing leaves 1
    // and 3, and 5 joins them. The change in place then leaves 3 and a processed 1, to which 6 is
    // added before the reset.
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
             // One check covers both calls: the file must drop 2 and 4 and still put 5 behind 1
             // and 3.
             Queue().ClearProcessedRequests();
             Queue().QueueRequest(Request(5));
         }},
        {"the list is changed in place",
         [&] {
             // These edits go past the queue's own methods, so SaveData has to notice the removal,
             // the mark and the new order by itself.
             Queue().requestList.pop_back();
             Queue().requestList[0].isProcessed = true;
             std::swap(Queue().requestList[0], Queue().requestList[1]);
             Queue().SaveData();
         }},
        {"the file is read back, then queued to",
         [&] {
             // Appending has to continue correctly from a log that was just read, not only from
             // one this run wrote.
             Queue().LoadData();
             Queue().QueueRequest(Request(6));
         }},
        {"reset, then queued to",
         [&] {
             Queue().ResetData();
             Queue().QueueRequest(Request(7));
         }},
        {"marked and cleared in one save",
         [&] {
             Queue().ProcessRequest(7);
             Queue().ClearProcessedRequests();
             Queue().SaveData();
         }},
    };
    // Filed cannot read the encrypted file, so both rounds rely on the queue's own reader.
    for (const auto encrypt : {DataManager::E_EncryptType::NoEncrypt, DataManager::E_EncryptType::Encrypt}) {
        DataManager::EncryptType = encrypt;
        // The second round must start from an empty queue as well, or its ids would follow those
        // of the first.
        Queue().ResetData();
        for (const auto& [name, change] : changes) {
            change();
            ExpectFileHoldsTheQueue(name);
        }
    }
    // The setting is static and outlives this test; tests that read the file as text need it
    // plain.
    DataManager::EncryptType = DataManager::E_EncryptType::NoEncrypt;
}

TEST_F(OfflineRequestsQueueTest, AChangeWritesAboutItsOwnBytesAndTheLogIsRewrittenWhenOutgrown) {
    // With 300 requests in the file, writing all of it again would far exceed the bounds below.
    for (int32_t id = 1; id <= 300; ++id) Queue().QueueRequest(Request(id));
    const auto size = [&] { return std::filesystem::file_size(File()); };
    const WssRequest next = Request(301);
    uintmax_t before = size();
    Queue().QueueRequest(next);
    // The lower bound shows that the request's full text was written. The wrapper {"add":[]} and
    // the line end take 11 bytes, well within the 32 allowed.
    EXPECT_GT(size() - before, next.FileText().size());
    EXPECT_LT(size() - before, next.FileText().size() + 32) << "one request's bytes";
    before = size();
    Queue().ProcessRequest(150);
    // Id 150 sits at position 149, so a record with the mark and the new index, such as
    // {"marks":[149],"index":149} and its line end, takes 28 bytes.
    EXPECT_LT(size() - before, 40u) << "an acknowledgement writes a short record";
    ExpectFileHoldsTheQueue("after the changes");

    // Id 150 is already marked, so its second reply finds nothing; afterwards all 301 are
    // processed and clearing empties the list.
    for (int32_t id = 1; id <= 301; ++id) Queue().ProcessRequest(id);
    Queue().ClearProcessedRequests();
    Queue().QueueRequest(Request(302));
    // Without a rewrite the log would keep the text of every request it ever held, though only one
    // is still waiting.
    EXPECT_LT(size(), 70'000u) << "the log of requests that are gone is rewritten";
    EXPECT_EQ(Ids(), (std::vector<int32_t>{302}));
    ExpectFileHoldsTheQueue("after the rewrite");
}

TEST_F(OfflineRequestsQueueTest, AnOlderWholeFileIsReadAndConvertedOnce) {
    // The game must be down before the file is replaced, so that its own saving cannot overwrite
    // the prepared text.
    QuitGame();
    const WssRequest first = Request(4), second = Request(5);
    // The older form is one JSON object without the header line. Index 1 differs from the starting
    // value 0, so the test sees that it is carried over.
    platform::Json old = {
        {"requestList", platform::Json::array({platform::WriteFields(first), platform::WriteFields(second)})},
        {"_cachedRequestIndex", 1}};
    WriteText(File(), old.dump());
    StartGame();
    EXPECT_EQ(Ids(), (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(Queue().CachedRequestIndex(), 1);
    EXPECT_TRUE(FileText().starts_with("gridlark-log 1\n")) << FileText();
    EXPECT_EQ(Filed(), old);
    QuitGame();
    StartGame();
    EXPECT_EQ(Ids(), (std::vector<int32_t>{4, 5}));
    // The log covers both starts, so a count of one means the second start found the new form and
    // left it as it was.
    EXPECT_EQ(log.Count("[OfflineRequestsQueueSO] The queue's file is converted to an appended log"), 1u)
        << log.Joined();
}

TEST_F(OfflineRequestsQueueTest, ACutOrUnreadableRecordIsLeftOutWithWhatFollows) {
    for (int32_t id : {1, 2}) Queue().QueueRequest(Request(id));
    const std::string whole = FileText();
    // The tail is appended to an intact file; ids are those expected after the start, and logged
    // is a part of the message it must give.
    struct Damage {
        const char* what;
        std::string tail;
        std::vector<int32_t> ids;
        const char* logged;
    };
    // The first two tails have no line end and count as cut. The last two are complete lines that
    // cannot be used: position 9 does not exist in a list of two, and the other does not parse.
    const Damage damages[] = {
        {"a record cut by a stop", R"({"add":[{"requestEndPoint":5,"req)", {1, 2}, "was cut"},
        {"zeros after a power cut", std::string(40, '\0'), {1, 2}, "was cut"},
        {"a record of another kind, then a good one",
         "{\"marks\":[9]}\n{\"marks\":[0]}\n",
         {1, 2},
         "cannot be applied"},
        {"a record that is no JSON", "{\"marks\":\n", {1, 2}, "cannot be applied"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        QuitGame();
        WriteText(File(), whole + damage.tail);
        // Otherwise a message from an earlier round could satisfy the check below.
        log.Clear();
        StartGame();
        EXPECT_EQ(Ids(), damage.ids);
        // The good record behind the bad one would mark position 0. It must be ignored, because
        // positions depend on every record before them.
        EXPECT_FALSE(Queue().requestList[0].isProcessed);
        EXPECT_TRUE(log.Contains(damage.logged)) << log.Joined();
        // If this request were appended behind the damage, the next start would stop reading
        // before it and lose id 3.
        Queue().QueueRequest(Request(3));
        QuitGame();
        StartGame();
        EXPECT_EQ(Ids(), (std::vector<int32_t>{1, 2, 3})) << "the next save writes over the damage";
    }
}

TEST_F(OfflineRequestsQueueTest, RepliesMarkTheOldestWaitingRequestWithTheirIdAndSaveOnlyAChange) {
    for (int32_t id : {3, 4, 3}) Queue().QueueRequest(Request(id));
    struct Step {
        int32_t reply;
        int32_t markedIndex;
        bool saved;
    };
    // The ids 3, 4, 3 stand at positions 0, 1, 2. The first reply 3 marks position 0, the second
    // skips it and marks 2, and the third finds none, which moves the index from 2 to -1 and is
    // saved. Reply 0 finds none either, but the index is already -1, so nothing is written.
    for (const Step& step :
         {Step{3, 0, true}, Step{3, 2, true}, Step{3, -1, true}, Step{0, -1, false}, Step{4, 1, true}}) {
        // With the file gone before each step, its existence afterwards tells whether that step
        // saved.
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
    // The mark for id 1 left the index at 0; a push without an id moves it to -1. Doing this first
    // means the pushes below have nothing left to change.
    Receive(R"({"response":"club_activity","chat_id":6})");  // the index leaves the marked request
    engine().Frame();
    // Stands in for the file's text, so that even a short append would show.
    WriteText(file, "untouched");
    for (int push = 0; push < 1000; ++push) {
        Receive(R"({"response":"club_activity","chat_id":7})");
        Receive(R"({"response":"level_start","request_id":"1"})");
    }
    engine().Frame();
    EXPECT_EQ(FileText(), "untouched");
    // Id 2 still waits, so this reply is a real change and proves that the quiet above was not a
    // queue that had stopped saving.
    Receive(R"({"response":"level_start","request_id":"2"})");
    engine().Frame();
    EXPECT_NE(FileText(), "untouched");
    EXPECT_TRUE(Queue().requestList[1].isProcessed);
}

TEST_F(OfflineRequestsQueueTest, RepliesOfOneFrameAreWrittenOnceWhenItEndsAndANewRequestAtOnce) {
    for (int32_t id = 1; id <= 5; ++id) Queue().QueueRequest(Request(id));
    const auto file = StoreFolder() / "OfflineRequestsQueueSO.zqgl.dev";
    const auto marksInFile = [&] {
        const platform::Json saved = Filed();
        std::vector<bool> marks;
        for (const platform::Json& request : saved["requestList"])
            marks.push_back(request.value("isProcessed", false));
        return marks;
    };
    // With the file gone, the next save has to write the header and the whole queue again, or
    // Filed could not read it.
    std::filesystem::remove(file);
    Receive(R"({"response":"level_start","request_id":"1"})");
    Receive(R"({"response":"level_start","request_id":"2"})");
    EXPECT_FALSE(std::filesystem::exists(file)) << "the replies' marks wait for the end of the frame";
    Queue().QueueRequest(Request(6));
    EXPECT_EQ(marksInFile(), (std::vector<bool>{true, true, false, false, false, false}))
        << "a new request is written at once, with the marks so far";
    // An error answers its request as well, so id 3 is marked like the others.
    Receive(R"({"response":"error","error":"invalid_value","request_id":"3"})");
    Receive(R"({"response":"level_start","request_id":"4"})");
    engine().Frame();
    EXPECT_EQ(Filed(), Queue().ToJson());
    EXPECT_EQ(marksInFile(), (std::vector<bool>{true, true, true, true, false, false}));

    std::filesystem::remove(file);
    engine().Frame();
    EXPECT_FALSE(std::filesystem::exists(file)) << "a frame without a reply writes nothing";
    // No frame follows this reply and the file was removed above, so the restart finds the ids and
    // the mark only if quitting writes them.
    Receive(R"({"response":"level_start","request_id":"5"})");
    QuitGame();
    StartGame();
    EXPECT_EQ(Ids(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(Queue().requestList[4].isProcessed) << "a reply on the last frame before a quit is kept";
}

TEST_F(OfflineRequestsQueueTest, ABatchWritesItsChangesOnceWhenTheOutermostEnds) {
    const auto file = StoreFolder() / "OfflineRequestsQueueSO.zqgl.dev";
    {
        // The batch saves when its scope ends, so the braces decide when the file is written.
        OfflineRequestsQueueSO::SaveBatch batch(Queue());
        std::filesystem::remove(file);
        Queue().QueueRequest(Request(1));
        {
            // The end of the inner batch must not save, because the outer one is still open; the
            // check after the next change covers both.
            OfflineRequestsQueueSO::SaveBatch inner(Queue());
            Queue().QueueRequest(Request(2));
        }
        Queue().ProcessRequest(1);
        EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is written while a batch is open";
    }
    EXPECT_EQ(Filed(), Queue().ToJson());
    EXPECT_EQ(Ids(), (std::vector<int32_t>{1, 2}));

    std::filesystem::remove(file);
    { OfflineRequestsQueueSO::SaveBatch unchanged(Queue()); }
    EXPECT_FALSE(std::filesystem::exists(file)) << "a batch without a change writes nothing";
    // Shows that the nesting count is back at zero; a batch still counted as open would hold this
    // save back.
    Queue().QueueRequest(Request(3));
    EXPECT_EQ(Filed(), Queue().ToJson()) << "after a batch a change saves at once";
}

TEST_F(OfflineRequestsQueueTest, ClearingKeepsTheOrderAndTheCounterFollowsTheLastRequest) {
    // The gaps between the ids make a counter taken from the number of requests differ from one
    // taken from the last id.
    for (int32_t id : {7, 8, 9, 12, 13}) Queue().QueueRequest(Request(id));
    Queue().ProcessRequest(7);
    Queue().ProcessRequest(9);
    Queue().ClearProcessedRequests();
    EXPECT_EQ(Ids(), (std::vector<int32_t>{8, 12, 13}));

    // 99 is a value no queue here leads to, so the check can tell a counter that was set from one
    // left alone: the last id 13 gives 14.
    RequestAutoId::Reset(99);
    Queue().UpdateRequestId();
    EXPECT_EQ(RequestAutoId::Peek(), 14);

    Queue().ResetData();
    RequestAutoId::Reset(99);
    Queue().UpdateRequestId();
    EXPECT_EQ(RequestAutoId::Peek(), 99) << "an empty queue leaves the counter alone";
    // Made without content, this request has the id -1. Adding one would give 0, yet the counter
    // has to continue at 1.
    Queue().requestList.push_back(WssRequest(E_WssEndPoint::user_auth, std::nullopt));
    Queue().UpdateRequestId();
    EXPECT_EQ(RequestAutoId::Peek(), 1) << "a last id of -1 continues at 1";
}

TEST_F(OfflineRequestsQueueTest, RestartKeepsTheRequestsTheirTextsAndTheirMarks) {
    const WssRequest first = Request(1), second = Request(2);
    Queue().QueueRequest(first);
    Queue().QueueRequest(second);
    // Marking only the first request lets the restart show both states, so a default for all would
    // be noticed.
    Queue().ProcessRequest(1);

    QuitGame();
    StartGame();
    ASSERT_EQ(Ids(), (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(Queue().requestList[0].isProcessed);
    EXPECT_FALSE(Queue().requestList[1].isProcessed);
    // Compared with the copies made before the quit, so text and signature must come back from the
    // file unchanged.
    EXPECT_EQ(Queue().requestList[1].requestMessage, second.requestMessage);
    EXPECT_EQ(Queue().requestList[1].requestSignature, second.requestSignature);
    EXPECT_EQ(Queue().requestList[1].requestEndPoint, E_WssEndPoint::level_start);
}

TEST_F(OfflineRequestsQueueTest, CorruptFileIsLoggedAndTheQueueStartsEmpty) {
    QuitGame();
    // The text has no header and breaks off inside a string, so it can be read neither as a log
    // nor as an older whole file.
    WriteText(StoreFolder() / "OfflineRequestsQueueSO.zqgl.dev", R"({"requestList":[{"requestId":"x")");
    StartGame();
    EXPECT_TRUE(Queue().requestList.empty());
    EXPECT_TRUE(log.Contains("OfflineRequestsQueueSO.zqgl.dev could not be read")) << log.Joined();
    Queue().QueueRequest(Request(1));
    EXPECT_EQ(Ids(), (std::vector<int32_t>{1}));

    QuitGame();
    // A valid older file with three entries. Id 4 has no message, 5 has one, and the last has
    // neither a message nor a numeric id. So 5 stays, two are dropped, and one bad entry does not
    // cost the rest.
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
