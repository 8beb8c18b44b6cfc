#include "events/RoadmapEventsSO.h"

#include "events/EventWindow.h"
#include "platform/core/Log.h"

namespace gridlark {

void RoadmapEventsSO::ResetData() {
    _startDate.clear();
    _endDate.clear();
}

bool RoadmapEventsSO::IsEventActive() const { return IsEventWindowOpen(_startDate, _endDate, TypeName()); }

void RoadmapEventsSO::CompleteLevel() {
    platform::Log::WarningOnce(
        "[RoadmapEvents] The roadmap event is not built yet; a completed event level is not counted");
}

}  // namespace gridlark
