/*
 * Keeps the request queue in requestList and mirrors it to a file that is appended to where
 * possible. The file's first record holds the whole queue, and each later one a change: clear,
 * marks, add and index. _filed remembers the requests as the file has them, so a save compares it
 * with requestList and appends just the difference. While _fileInStep is false, the next write
 * replaces the whole file instead. LoadData replays the records in order, and an open SaveBatch
 * holds writes back.
 */
#include "services/OfflineRequestsQueueSO.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <string_view>

#include "foundation/DataManager.h"
#include "foundation/StoreLog.h"
#include "platform/core/Log.h"
#include "platform/storage/JsonDocument.h"
#include "services/RequestAutoId.h"

namespace gridlark {
namespace {

using platform::Log;

// The log is rewritten whole once it is longer than twice what it holds and this much more.
constexpr uint64_t kLogSlack = 64 * 1024;

std::optional<platform::JsonDocValue> Field(const platform::JsonDocValue& p_object, std::string_view p_key) {
    const platform::JsonDocCursor found = p_object.Find(p_key);
    if (found.AtEnd()) return std::nullopt;
    return found.Value();
}

}  // namespace

// The text is compared by its size alone; with the id, end point and signature beside it, _filed
// needs no second copy of the messages.
bool OfflineRequestsQueueSO::FiledRequest::IsOf(const WssRequest& p_request) const {
    return id == p_request.requestId && endPoint == p_request.requestEndPoint &&
           messageSize == p_request.requestMessage.size() && signature == p_request.requestSignature;
}

void OfflineRequestsQueueSO::ResetData() {
    requestList.clear();
    _cachedRequestIndex = 0;
}

void OfflineRequestsQueueSO::LoadData() {
    _fileInStep = false;
    bool converted = false;
    if (std::optional<StoreLog::Contents> log = StoreLog::Read(*this)) {
        ResetData();
        LoadLog(log->records);
        _fileLength = log->length;
        if (log->cut)
            Log::Warningf(
                "[OfflineRequestsQueueSO] The file ends in a record that was cut or cannot be read; "
                "it is left out");
    } else {
        converted = DataManager::LoadFromFile(*this);
    }
    const size_t dropped = std::erase_if(
        requestList, [](const WssRequest& p_request) { return p_request.requestMessage.empty(); });
    if (dropped > 0) {
        Log::Warningf("[OfflineRequestsQueueSO] Dropped {} queued requests without a text", dropped);
        // Marks in change records are positions in the queue, so after a drop the file no longer
        // matches and has to be rewritten.
        _fileInStep = false;
    }
    if (converted) {
        Log::Info("[OfflineRequestsQueueSO] The queue's file is converted to an appended log");
        RewriteFile();
    }
}

void OfflineRequestsQueueSO::LoadLog(const std::vector<std::string>& p_records) {
    if (p_records.empty()) return;
    platform::JsonDocument document;
    const std::optional<platform::JsonDocValue> whole = document.Parse(p_records.front());
    if (!whole || !whole->IsObject() || !OverwriteFromDocument(*whole)) {
        Log::Errorf("[OfflineRequestsQueueSO] The file's first record is not the queue; it starts empty");
        ResetData();
        return;
    }
    // Each record builds on the ones before, so the replay stops at the first that fails and keeps
    // what was applied. With 6 records and a failure at 3, the 2 after it are left out too.
    for (size_t i = 1; i < p_records.size(); ++i) {
        const std::optional<platform::JsonDocValue> change = document.Parse(p_records[i]);
        if (change && ApplyRecord(*change)) continue;
        Log::Errorf(
            "[OfflineRequestsQueueSO] Record {} of the file cannot be applied; it and the {} after it "
            "are left out",
            i, p_records.size() - i - 1);
        FileAll();
        _fileInStep = false;
        return;
    }
    FileAll();
    _fileInStep = true;
}

// Everything is read and checked before the queue is touched, so a rejected record leaves it as it
// was. For a queue of A (processed), B and C, a record with clear, marks [1] and an added D gives
// B, C (processed), D.
bool OfflineRequestsQueueSO::ApplyRecord(const platform::JsonDocValue& p_change) {
    if (!p_change.IsObject()) return false;
    bool clear = false;
    if (const auto value = Field(p_change, "clear"); value && !value->GetBool(clear)) return false;
    // Marks count positions after the clear and before the additions, so their bound is the number
    // of requests that survive the clear.
    const size_t kept = clear ? static_cast<size_t>(std::count_if(
                                    requestList.begin(), requestList.end(),
                                    [](const WssRequest& p_request) { return !p_request.isProcessed; }))
                              : requestList.size();
    std::vector<size_t> marks;
    if (const auto value = Field(p_change, "marks")) {
        if (!value->IsArray()) return false;
        for (auto it = value->Children(); !it.AtEnd(); it.Advance()) {
            uint64_t position = 0;
            if (!it.Value().GetUnsigned(position) || position >= kept) return false;
            marks.push_back(static_cast<size_t>(position));
        }
    }
    std::vector<WssRequest> added;
    if (const auto value = Field(p_change, "add")) {
        if (!value->IsArray()) return false;
        for (auto it = value->Children(); !it.AtEnd(); it.Advance())
            if (!platform::ReadFields(added.emplace_back(), it.Value(), platform::JsonPath("requestList")))
                return false;
    }
    int64_t index = _cachedRequestIndex;
    if (const auto value = Field(p_change, "index");
        value && (!value->GetSigned(index) || index < INT32_MIN || index > INT32_MAX))
        return false;
    if (clear) std::erase_if(requestList, [](const WssRequest& p_request) { return p_request.isProcessed; });
    for (size_t position : marks) requestList[position].isProcessed = true;
    std::move(added.begin(), added.end(), std::back_inserter(requestList));
    _cachedRequestIndex = static_cast<int32_t>(index);
    return true;
}

void OfflineRequestsQueueSO::SaveData() {
    if (_openBatches > 0) {
        _savePending = true;
        return;
    }
    WriteFile();
}

void OfflineRequestsQueueSO::DeleteData() {
    IDataContainer::DeleteData();
    _fileInStep = false;
    _clearUnsaved = false;
}

OfflineRequestsQueueSO::SaveBatch::SaveBatch(OfflineRequestsQueueSO& p_queue) : _queue(p_queue) {
    ++_queue._openBatches;
}

// Batches nest by counting: the close of the last open one writes once, and only if a save was
// asked for meanwhile.
OfflineRequestsQueueSO::SaveBatch::~SaveBatch() {
    if (--_queue._openBatches > 0 || !_queue._savePending) return;
    _queue._savePending = false;
    _queue.WriteFile();
}

// Tries an append first and rewrites the file when it is out of step or too long, when no record
// can express the change, or when the append fails.
void OfflineRequestsQueueSO::WriteFile() {
    // This write covers the marks of replies too, so a waiting C_SaveAtEndOfFrame finds nothing
    // left to do.
    _marksUnsaved = false;
    if (_fileInStep && !LogOutgrown()) {
        const std::optional<std::string> record = ChangeRecord();
        if (record && record->empty()) return;
        if (record) {
            if (const std::optional<uint64_t> length = StoreLog::Append(*this, _fileLength, *record)) {
                _fileLength = *length;
                FileChange();
                return;
            }
        }
    }
    RewriteFile();
}

// Returns an empty string when nothing changed and nullopt when no record can express the change.
// With A (processed), B and C filed, then a clear, C marked and D queued, A is skipped, B and C
// stand at 0 and 1, and the record holds clear, marks [1] and add [D].
std::optional<std::string> OfflineRequestsQueueSO::ChangeRecord() const {
    std::string marks, added;
    size_t at = 0;
    for (const FiledRequest& filed : _filed) {
        if (_clearUnsaved && filed.processed) continue;
        // A request both marked and cleared since the last write ends here: _filed still has it
        // unprocessed while the list has moved on.
        if (at >= requestList.size() || !filed.IsOf(requestList[at])) return std::nullopt;
        if (requestList[at].isProcessed != filed.processed) {
            if (!requestList[at].isProcessed) return std::nullopt;  // an unmark: rewritten
            marks += (marks.empty() ? "" : ",") + std::to_string(at);
        }
        ++at;
    }
    for (; at < requestList.size(); ++at) {
        if (!added.empty()) added += ',';
        added += requestList[at].FileText();
    }
    std::string record;
    const auto add = [&](std::string_view p_key, std::string_view p_value) {
        record += record.empty() ? "{\"" : ",\"";
        record += p_key;
        record += "\":";
        record += p_value;
    };
    if (_clearUnsaved) add("clear", "true");
    if (!marks.empty()) add("marks", "[" + marks + "]");
    if (!added.empty()) add("add", "[" + added + "]");
    if (_cachedRequestIndex != _filedIndex) add("index", std::to_string(_cachedRequestIndex));
    if (!record.empty()) record += '}';
    return record;
}

// Makes _filed match requestList. The cleared entries must go first, or the positions in the two
// lists would not line up.
void OfflineRequestsQueueSO::FileChange() {
    if (_clearUnsaved) std::erase_if(_filed, [](const FiledRequest& p_filed) { return p_filed.processed; });
    for (size_t i = 0; i < requestList.size(); ++i) {
        const WssRequest& request = requestList[i];
        if (i < _filed.size()) {
            _filed[i].processed = request.isProcessed;
        } else {
            _filed.push_back({request.requestId, request.requestEndPoint, request.requestSignature,
                              request.requestMessage.size(), request.isProcessed});
        }
    }
    _filedIndex = _cachedRequestIndex;
    _clearUnsaved = false;
}

void OfflineRequestsQueueSO::FileAll() {
    _filed.clear();
    _clearUnsaved = false;
    FileChange();
}

void OfflineRequestsQueueSO::RewriteFile() {
    std::string text = R"({"requestList":[)";
    for (size_t i = 0; i < requestList.size(); ++i) {
        if (i > 0) text += ',';
        text += requestList[i].FileText();
    }
    text += R"(],"_cachedRequestIndex":)";
    text += std::to_string(_cachedRequestIndex);
    text += '}';
    const std::optional<uint64_t> length = StoreLog::Rewrite(*this, text);
    // After a failed rewrite the file counts as out of step, so the next write tries a rewrite
    // again.
    _fileInStep = length.has_value();
    if (!length) return;
    _fileLength = *length;
    FileAll();
}

// For 10000 bytes held as plain text the limit is 20000 + 65536 = 85536. With encryption, held
// grows to 10000 + 3333 + 64 = 13397 and the limit to 92330.
bool OfflineRequestsQueueSO::LogOutgrown() const {
    uint64_t held = 0;
    for (const WssRequest& request : requestList) held += request.FileText().size() + 1;
    // An encrypted record takes about a third more room than its text.
    if (DataManager::EncryptType == DataManager::E_EncryptType::Encrypt) held += held / 3 + 64;
    return _fileLength > 2 * held + kLogSlack;
}

void OfflineRequestsQueueSO::QueueRequest(const WssRequest& p_WssRequest) {
    requestList.push_back(p_WssRequest);
    SaveData();
}

void OfflineRequestsQueueSO::ProcessRequest(int32_t p_requestId) {
    if (MarkProcessed(p_requestId)) SaveData();
}

// Returns whether the reply answered a queued request. Saving waits for the end of the frame, so
// replies in one frame can share a write; a reply that only sets the index to -1 is saved too but
// returns false.
bool OfflineRequestsQueueSO::ProcessReply(E_WssEndPoint p_reply, int32_t p_requestId) {
    if (!MarkProcessed(p_requestId, p_reply)) return false;
    _marksUnsaved = true;
    _endOfFrameSaveHandle.Start(this, C_SaveAtEndOfFrame(), platform::StartMode::Ignore);
    return _cachedRequestIndex >= 0;
}

platform::Routine OfflineRequestsQueueSO::C_SaveAtEndOfFrame() {
    co_await platform::Wait::EndOfFrame();
    if (_marksUnsaved) SaveData();
}

// Marks the first unprocessed request with this id and, when p_reply is given, only one which that
// reply answers. True means there is something to save, not that a request was found.
bool OfflineRequestsQueueSO::MarkProcessed(int32_t p_requestId, std::optional<E_WssEndPoint> p_reply) {
    auto found = std::find_if(requestList.begin(), requestList.end(), [&](const WssRequest& p_request) {
        return p_request.requestId == p_requestId && !p_request.isProcessed &&
               (!p_reply || ReplyAnswers(*p_reply, p_request.requestEndPoint));
    });
    if (found == requestList.end()) {
        // A reply that marks nothing (a push, a late duplicate) changes the file only when the index,
        // which it sets to -1, changes: a run of them writes nothing.
        if (_cachedRequestIndex == -1) return false;
        _cachedRequestIndex = -1;
        return true;
    }
    _cachedRequestIndex = static_cast<int32_t>(found - requestList.begin());
    found->isProcessed = true;
    return true;
}

// Changes just the list in memory; _clearUnsaved lets the next save append a short clear instead
// of the whole queue.
void OfflineRequestsQueueSO::ClearProcessedRequests() {
    const size_t dropped =
        std::erase_if(requestList, [](const WssRequest& p_request) { return p_request.isProcessed; });
    if (dropped > 0) _clearUnsaved = true;
}

void OfflineRequestsQueueSO::UpdateRequestId() {
    // With 41 as the last queued id the counter is reset to 42; an empty queue leaves it alone.
    // This relies on the last request having the highest id.
    if (!requestList.empty()) RequestAutoId::Reset(requestList.back().requestId + 1);
}

bool OfflineRequestsQueueSO::HasUnprocessedRequests() const {
    return std::any_of(requestList.begin(), requestList.end(),
                       [](const WssRequest& p_request) { return !p_request.isProcessed; });
}

bool OfflineRequestsQueueSO::HoldsUnprocessedId(int32_t p_requestId) const {
    return std::any_of(requestList.begin(), requestList.end(), [&](const WssRequest& p_request) {
        return p_request.requestId == p_requestId && !p_request.isProcessed;
    });
}

}  // namespace gridlark
