#include "events/RoadmapLevelsSO.h"

namespace gridlark {

void RoadmapLevelsSO::ResetData() {}

}  // namespace gridlark
