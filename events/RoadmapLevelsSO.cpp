#include "events/RoadmapLevelsSO.h"

#include "platform/core/Log.h"

namespace gridlark {

void RoadmapLevelsSO::ResetData() {}

void RoadmapLevelsSO::CreateEventLevels() {
    platform::Log::WarningOnce(
        "[RoadmapLevels] The roadmap path is not built yet; a new event gets no path of levels");
}

void RoadmapLevelsSO::CompleteLevel() {
    platform::Log::WarningOnce(
        "[RoadmapLevels] The roadmap path is not built yet; a completed roadmap level is not recorded");
}

}  // namespace gridlark
