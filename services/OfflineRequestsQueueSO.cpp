#include "services/OfflineRequestsQueueSO.h"

#include <algorithm>
#include <string_view>

#include "foundation/DataManager.h"
#include "platform/core/Log.h"
#include "services/RequestAutoId.h"

namespace gridlark {

void OfflineRequestsQueueSO::ResetData() {
    requestList.clear();
    _cachedRequestIndex = 0;
}

void OfflineRequestsQueueSO::LoadData() {
    IDataContainer::LoadData();
    const size_t dropped = std::erase_if(
        requestList, [](const WssRequest& p_request) { return p_request.requestMessage.empty(); });
    if (dropped > 0)
        platform::Log::Warningf("[OfflineRequestsQueueSO] Dropped {} queued requests without a text",
                                dropped);
}

void OfflineRequestsQueueSO::SaveData() {
    if (_openBatches > 0) {
        _savePending = true;
        return;
    }
    WriteFile();
}

OfflineRequestsQueueSO::SaveBatch::SaveBatch(OfflineRequestsQueueSO& p_queue) : _queue(p_queue) {
    ++_queue._openBatches;
}

OfflineRequestsQueueSO::SaveBatch::~SaveBatch() {
    if (--_queue._openBatches > 0 || !_queue._savePending) return;
    _queue._savePending = false;
    _queue.WriteFile();
}

void OfflineRequestsQueueSO::WriteFile() {
    _marksUnsaved = false;
    constexpr std::string_view kHead = R"({"requestList":[)";
    size_t kept = 0;
    while (kept < requestList.size() && kept < _savedVersions.size() &&
           requestList[kept].FileTextVersion() == _savedVersions[kept]) {
        ++kept;
    }
    _savedVersions.resize(kept);
    _savedEnds.resize(kept);
    if (kept == 0) {
        _saveText.assign(kHead);
    } else {
        _saveText.resize(_savedEnds.back());
    }
    for (size_t i = kept; i < requestList.size(); ++i) {
        if (i > 0) _saveText += ',';
        _saveText += requestList[i].FileText();
        _savedVersions.push_back(requestList[i].FileTextVersion());
        _savedEnds.push_back(_saveText.size());
    }
    _saveText += R"(],"_cachedRequestIndex":)";
    _saveText += std::to_string(_cachedRequestIndex);
    _saveText += '}';
    DataManager::SaveJsonTextToFile(*this, _saveText);
}

void OfflineRequestsQueueSO::QueueRequest(const WssRequest& p_WssRequest) {
    requestList.push_back(p_WssRequest);
    SaveData();
}

void OfflineRequestsQueueSO::ProcessRequest(int32_t p_requestId) {
    if (MarkProcessed(p_requestId)) SaveData();
}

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

void OfflineRequestsQueueSO::ClearProcessedRequests() {
    std::erase_if(requestList, [](const WssRequest& p_request) { return p_request.isProcessed; });
}

void OfflineRequestsQueueSO::UpdateRequestId() {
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
