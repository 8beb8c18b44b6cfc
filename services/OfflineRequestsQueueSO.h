#pragma once
// The requests the server has not confirmed yet, in the order they were queued. Every request is saved at
// once (a batch's when it ends), so a report made offline or lost with a dropped connection survives a
// restart; the server's confirmations are saved once per frame.
//
// The file is an appended log (foundation/StoreLog.h): its first record is the queue's whole JSON
// object, each later record one save's changes, {"clear":true,"marks":[...],"add":[...],"index":n}
// with only the keys that changed, applied in that order (the processed requests dropped, requests
// marked processed by position, requests appended, the index set). A save appends about one request's
// bytes; the log is rewritten whole when it has grown to twice what it holds, or when a change cannot
// be told as such a record. An older file, the whole object alone, is read and converted once.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"
#include "platform/storage/JsonDocument.h"
#include "services/WssRequest.h"

namespace gridlark {

class OfflineRequestsQueueSO final : public platform::DataAsset, public IDataContainer {
  public:
    GRIDLARK_SERIALIZABLE(OfflineRequestsQueueSO)
    void Fields(auto& v) {
        v("requestList", requestList);
        v("_cachedRequestIndex", _cachedRequestIndex);
    }
    void ResetData() override;
    // Loads the file; a queued entry without a text could never be sent or answered and is dropped.
    void LoadData() override;
    // Appends what changed since the last save to the file (or rewrites it whole).
    void SaveData() override;
    void DeleteData() override;

    // Appends the request and saves.
    void QueueRequest(const WssRequest& p_WssRequest);
    // Marks the first unprocessed request with this id processed and saves; when none matched, the index
    // becomes -1 and the file is written only if that changed it.
    void ProcessRequest(int32_t p_requestId);
    // The same for a reply from the server, which marks only a request it answers (its own end point, or
    // any for an error or an "already processed" answer; a push marks none). A change is written at the
    // end of the frame, once for every reply of that frame (a replay of a long queue answers all of it at
    // once). A mark lost with a crash before then costs only a replay, which the server answers as
    // already processed; a request queued meanwhile is still written at once, marks included. True when
    // a request was marked.
    bool ProcessReply(E_WssEndPoint p_reply, int32_t p_requestId);
    // Drops the processed requests, keeping the order of the others; does not save.
    void ClearProcessedRequests();
    // The next request id follows the last queued request's id; an empty queue leaves the counter alone.
    void UpdateRequestId();
    bool HoldsUnprocessedId(int32_t p_requestId) const;
    // Some request still waits for the server's answer.
    bool HasUnprocessedRequests() const;
    int32_t CachedRequestIndex() const { return _cachedRequestIndex; }

    // While one lives, saves wait and the last of them writes the file once: a burst of requests made
    // in one go costs one synchronous write instead of one each.
    class SaveBatch {
      public:
        explicit SaveBatch(OfflineRequestsQueueSO& p_queue);
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;

      private:
        OfflineRequestsQueueSO& _queue;
    };

    std::vector<WssRequest> requestList;

  protected:
    void OnEnable() override { ResetData(); }

  private:
    // A request as the file holds it: enough to tell it from another one, and its mark.
    struct FiledRequest {
        int32_t id;
        E_WssEndPoint endPoint;
        std::string signature;
        size_t messageSize;
        bool processed;
        bool IsOf(const WssRequest& p_request) const;
    };

    // Marks the first unprocessed request with the id that a reply of the end point answers (any end
    // point for none), or sets the index to -1; true when that changed what the file holds.
    bool MarkProcessed(int32_t p_requestId, std::optional<E_WssEndPoint> p_reply = std::nullopt);
    void WriteFile();
    // The record of what changed since the file was last in step; empty when nothing did, nothing when
    // the change is not one a record tells (the file is then rewritten).
    std::optional<std::string> ChangeRecord() const;
    // The file took the change: the filed requests follow the list.
    void FileChange();
    void RewriteFile();
    bool LogOutgrown() const;
    void LoadLog(const std::vector<std::string>& p_records);
    // Applies one change record of the file; false, changing nothing, when it is not one.
    bool ApplyRecord(const platform::JsonDocValue& p_change);
    // The file holds the list as it is.
    void FileAll();
    platform::Routine C_SaveAtEndOfFrame();

    int32_t _cachedRequestIndex = 0;
    int32_t _openBatches = 0;
    bool _savePending = false;
    // Marks of replies not yet in the file, and the routine that writes them when the frame ends.
    bool _marksUnsaved = false;
    platform::RoutineHandle _endOfFrameSaveHandle;
    // What the file holds: its requests and index, its length, and whether it is a log in step with
    // them (else the next save rewrites it whole); a replay's clear not yet written.
    std::vector<FiledRequest> _filed;
    int32_t _filedIndex = 0;
    uint64_t _fileLength = 0;
    bool _fileInStep = false;
    bool _clearUnsaved = false;
};

}  // namespace gridlark
