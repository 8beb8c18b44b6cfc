/*
 * Builds a request as an ordered list of keys and writes that list twice: once to hash it, then
 * again with the hash appended, as the text to send. Key order is therefore part of what is
 * signed. The record text for the queue's file is written on first demand and cached until
 * isProcessed changes.
 */
#include "services/WssRequest.h"

#include <fmt/format.h>

#include <atomic>

#include "platform/core/Engine.h"
#include "platform/storage/JsonFields.h"
#include "services/Encrypt.h"
#include "services/RequestAutoId.h"

namespace gridlark {
namespace {

std::string RequestTime() {
    const platform::DateTime now = platform::Time::Now();
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", now.Year(), now.Month(), now.Day(), now.Hour(),
                       now.Minute(), now.Second());
}

}  // namespace

WssRequest::WssRequest(E_WssEndPoint p_endPoint, const std::optional<WssContent>& p_extraContent)
    : requestEndPoint(p_endPoint) {
    const bool anonymous =
        p_endPoint == E_WssEndPoint::user_register || p_endPoint == E_WssEndPoint::user_auth;
    requestId = anonymous ? -1 : RequestAutoId::Id();

    _requestContent.emplace_back("request", std::string(WssEndPointName(p_endPoint)));
    if (p_extraContent)
        _requestContent.insert(_requestContent.end(), p_extraContent->begin(), p_extraContent->end());
    _requestContent.emplace_back("request_id", std::to_string(requestId));
    _requestContent.emplace_back("request_time", RequestTime());

    // The hash covers the keys added so far; one added below this line would go out unsigned.
    requestSignature = Encrypt::GetSHA1(RequestJsonWriter::Write(_requestContent));
    _requestContent.emplace_back("request_signature", requestSignature);
    requestMessage = RequestJsonWriter::Write(_requestContent);
}

const std::string& WssRequest::FileText() const {
    if (_fileText.empty() || _fileTextProcessed != isProcessed) {
        // One counter serves all requests, so no two texts share a number; the first gets 1, and 0
        // means none is written yet.
        static std::atomic<uint64_t> lastVersion = 0;
        _fileText = platform::DumpJson(platform::WriteFields(*this));
        _fileTextProcessed = isProcessed;
        _fileTextVersion = ++lastVersion;
    }
    return _fileText;
}

uint64_t WssRequest::FileTextVersion() const {
    FileText();
    return _fileTextVersion;
}

}  // namespace gridlark
