#include "events/RoadmapEventsSO.h"

namespace gridlark {

void RoadmapEventsSO::ResetData() {}

}  // namespace gridlark
