#pragma once
// The requests the server has not confirmed yet, in the order they were queued. Every request is saved at
// once (a batch's when it ends), so a report made offline or lost with a dropped connection survives a
// restart; the server's confirmations are saved once per frame.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"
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
    // Writes the file from the requests' kept texts: the part of the file's text up to the first request
    // that changed since the last save is kept, so an append to a long queue adds only its own text.
    void SaveData() override;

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
    // Marks the first unprocessed request with the id that a reply of the end point answers (any end
    // point for none), or sets the index to -1; true when that changed what the file holds.
    bool MarkProcessed(int32_t p_requestId, std::optional<E_WssEndPoint> p_reply = std::nullopt);
    void WriteFile();
    platform::Routine C_SaveAtEndOfFrame();

    int32_t _cachedRequestIndex = 0;
    int32_t _openBatches = 0;
    bool _savePending = false;
    // Marks of replies not yet in the file, and the routine that writes them when the frame ends.
    bool _marksUnsaved = false;
    platform::RoutineHandle _endOfFrameSaveHandle;
    // The file's text as last saved, and for each request written into it the version of its text and
    // where that text ends.
    std::string _saveText;
    std::vector<uint64_t> _savedVersions;
    std::vector<size_t> _savedEnds;
};

}  // namespace gridlark
