/*
 * Turns an end point and its content into a WssRequest and picks its route: through the hub, into
 * the offline queue alone, or straight to the socket. Replies come back through the hub's
 * per-end-point events, which a module subscribes to with itself as owner.
 */
#include "services/ApiModule.h"

#include "foundation/DataManager.h"
#include "services/ApiManager.h"
#include "services/OfflineRequestsQueueSO.h"
#include "services/WebSocketsManager.h"
#include "services/WssRequest.h"

namespace gridlark {

// The hub must already be awake: without one the callback is dropped, not kept for later.
void ApiModule::RegisterAPIListener(E_WssEndPoint p_WssEndPoint, ApiListener p_ListenerCallback) {
    if (auto* replies = ApiManager::RepliesOf(p_WssEndPoint))
        replies->Subscribe(*this, ApiManager::Guarded(p_WssEndPoint, std::move(p_ListenerCallback)));
}

// The id comes from the very object that was sent, and is returned even if the request only waits
// in the queue.
int32_t ApiModule::SendAPIRequest(E_WssEndPoint p_endPoint, const std::optional<WssContent>& p_content) {
    const WssRequest request(p_endPoint, p_content);
    ApiManager::SendRequest(request);
    return request.requestId;
}

void ApiModule::SendTimedOutAPIRequest(E_WssEndPoint p_endPoint, const std::optional<WssContent>& p_content,
                                       std::function<void()> p_TimeOutAction) {
    ApiManager::SendTimeOutRequest(WssRequest(p_endPoint, p_content), std::move(p_TimeOutAction));
}

void ApiModule::QueueApiRequest(E_WssEndPoint p_endPoint, const std::optional<WssContent>& p_content) {
    DataManager::OfflineRequestsQueue()->QueueRequest(WssRequest(p_endPoint, p_content));
}

// Skips the hub's check for authentication and a pending replay, so it can overtake older queued
// requests.
void ApiModule::SendDirectAPIRequest(E_WssEndPoint p_endPoint, const std::optional<WssContent>& p_content) {
    WebSocketsManager::SendRequest(WssRequest(p_endPoint, p_content));
}

void ApiModule::SendInternetRequiredAPIRequest(E_WssEndPoint p_endPoint,
                                               const std::optional<WssContent>& p_content,
                                               std::function<void()> p_TimeOutAction) {
    WebSocketsManager::SendInternetRequiredRequest(WssRequest(p_endPoint, p_content),
                                                   std::move(p_TimeOutAction));
}

}  // namespace gridlark
