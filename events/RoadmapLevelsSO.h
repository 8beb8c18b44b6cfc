#pragma once
// The levels of the roadmap path.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

class RoadmapLevelsSO final : public platform::DataAsset, public IDataContainer {
public:
    GRIDLARK_SERIALIZABLE(RoadmapLevelsSO)
    void Fields(auto&) {}
    void ResetData() override;

protected:
    void OnEnable() override { ResetData(); }
};

}  // namespace gridlark
