#pragma once
// One request to the game server: built and signed once, then sent (and resent from the offline queue)
// with the same text, id, time and signature.
#include <cstdint>
#include <optional>
#include <string>

#include "services/E_WssEndPoint.h"
#include "services/RequestJsonWriter.h"

namespace gridlark {

class WssRequest {
  public:
    // An empty record, filled from the offline queue's file.
    WssRequest() = default;
    // Builds the complete, signed request: "request", the end point's keys in order, "request_id"
    // (-1 for user_register and user_auth, else the next id), "request_time" (the device's local time)
    // and, last, "request_signature".
    WssRequest(E_WssEndPoint p_endPoint, const std::optional<WssContent>& p_extraContent);

    void Fields(auto& v) {
        v("requestEndPoint", requestEndPoint);
        v("requestId", requestId);
        v("requestMessage", requestMessage);
        v("requestSignature", requestSignature);
        v("isProcessed", isProcessed);
    }

    // The record as the queue's file holds it, kept between saves: a request changes only when it is
    // marked processed.
    const std::string& FileText() const;
    // Names the text FileText returns; a text written anew gets a number never used before, so a
    // holder of an earlier text can tell it is still current.
    uint64_t FileTextVersion() const;

    E_WssEndPoint requestEndPoint = E_WssEndPoint::none;
    int32_t requestId = 0;
    std::string requestMessage;
    std::string requestSignature;
    bool isProcessed = false;

  private:
    // What the text was written from; kept in memory only (a request read from the file has its text).
    WssContent _requestContent;
    mutable std::string _fileText;
    mutable bool _fileTextProcessed = false;
    mutable uint64_t _fileTextVersion = 0;
};

}  // namespace gridlark
