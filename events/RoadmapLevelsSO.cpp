#include "events/RoadmapLevelsSO.h"

#include "platform/core/Log.h"

namespace gridlark {

void RoadmapLevelsSO::ResetData() {}

void RoadmapLevelsSO::CompleteLevel() {
    platform::Log::WarningOnce(
        "[RoadmapLevels] The roadmap path is not built yet; a completed roadmap level is not recorded");
}

}  // namespace gridlark
