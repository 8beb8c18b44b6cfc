#pragma once
// The roadmap events' art and settings.
#include "foundation/RoadmapEventsYearData.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

class RoadmapDatabaseSO final : public platform::DataAsset {
  public:
    // Whether the event's background and medal are in memory; when not, they are loaded from the cache or
    // downloaded. The art arrives with the roadmap screens: until then none is.
    bool HaveLoadedEventImages(E_RoadmapEvent p_event);
};

}  // namespace gridlark
