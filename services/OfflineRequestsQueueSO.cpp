#include "services/OfflineRequestsQueueSO.h"

namespace gridlark {

void OfflineRequestsQueueSO::ResetData() { requestList.clear(); }

}  // namespace gridlark
