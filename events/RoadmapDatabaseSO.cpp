#include "events/RoadmapDatabaseSO.h"

#include "platform/core/Log.h"

namespace gridlark {

bool RoadmapDatabaseSO::HaveLoadedEventImages(E_RoadmapEvent) {
    platform::Log::WarningOnce(
        "[RoadmapDatabase] The roadmap art is not built yet; no event picture is loaded");
    return false;
}

}  // namespace gridlark
