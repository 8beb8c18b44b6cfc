/*
 * Hands out request ids by stepping past those the offline queue still holds; without a
 * DataManager instance or a queue the counter alone decides.
 */
#include "services/RequestAutoId.h"

#include "foundation/DataManager.h"
#include "services/OfflineRequestsQueueSO.h"

namespace gridlark {

int32_t RequestAutoId::Id() {
    const OfflineRequestsQueueSO* queue =
        DataManager::Instance != nullptr ? DataManager::OfflineRequestsQueue() : nullptr;
    while (queue != nullptr && queue->HoldsUnprocessedId(_id)) ++_id;
    return _id++;
}

}  // namespace gridlark
