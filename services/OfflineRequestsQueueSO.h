#pragma once
// The queued requests, in order, until the server confirms them.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"
#include "services/WssRequest.h"

namespace gridlark {

class OfflineRequestsQueueSO final : public platform::DataAsset, public IDataContainer {
public:
    GRIDLARK_SERIALIZABLE(OfflineRequestsQueueSO)
    void Fields(auto& v) { v("requestList", requestList); }
    void ResetData() override;

    std::vector<WssRequest> requestList;

protected:
    void OnEnable() override { ResetData(); }
};

}  // namespace gridlark
