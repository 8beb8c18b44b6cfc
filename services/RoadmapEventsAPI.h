#pragma once
// The request module of the roadmap event.
#include "services/ApiModule.h"

namespace gridlark {

class RoadmapEventsAPI : public ApiModule {};

}  // namespace gridlark
