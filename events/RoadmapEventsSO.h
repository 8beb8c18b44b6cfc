#pragma once
// The running roadmap event.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

class RoadmapEventsSO final : public platform::DataAsset, public IDataContainer {
public:
    GRIDLARK_SERIALIZABLE(RoadmapEventsSO)
    void Fields(auto&) {}
    void ResetData() override;

protected:
    void OnEnable() override { ResetData(); }
};

}  // namespace gridlark
