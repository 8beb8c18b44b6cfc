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

    // The first path position not yet completed; -1 for an empty path. The path arrives with the event.
    int32_t LastCompleteIndex() const { return -1; }
    // Completes the level at LastCompleteIndex; saves. The path arrives with the event.
    void CompleteLevel();
    // Lays out the path of a new event; saves. The path arrives with the event.
    void CreateEventLevels();

  protected:
    void OnEnable() override { ResetData(); }
};

}  // namespace gridlark
