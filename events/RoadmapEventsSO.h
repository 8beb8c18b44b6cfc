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

    // Counts one more completed level of the current event; saves. The event arrives with its store.
    void CompleteLevel();

  protected:
    void OnEnable() override { ResetData(); }
};

}  // namespace gridlark
