#include "events/RoadmapEventsSO.h"

#include "platform/core/Log.h"

namespace gridlark {

void RoadmapEventsSO::ResetData() {}

void RoadmapEventsSO::CompleteLevel() {
    platform::Log::WarningOnce(
        "[RoadmapEvents] The roadmap event is not built yet; a completed event level is not counted");
}

}  // namespace gridlark
