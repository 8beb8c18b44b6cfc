#pragma once
// What the game has queued for the server: the offline queue's requests of one end point, as JSON.
#include <string>
#include <vector>

#include "foundation/DataManager.h"
#include "platform/storage/JsonFields.h"
#include "services/E_WssEndPoint.h"
#include "services/OfflineRequestsQueueSO.h"

namespace gridlark::testing {

inline std::vector<platform::Json> QueuedRequests(E_WssEndPoint p_endPoint) {
    std::vector<platform::Json> found;
    for (const WssRequest& request : DataManager::OfflineRequestsQueue()->requestList) {
        if (request.requestEndPoint != p_endPoint) continue;
        found.push_back(platform::ParseJson(request.requestMessage).value_or(platform::Json()));
    }
    return found;
}

}  // namespace gridlark::testing
