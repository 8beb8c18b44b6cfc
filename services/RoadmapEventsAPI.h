#pragma once
// The request module of the roadmap event: the event's part of every user_reload reply goes to its store.
#include "services/ApiModule.h"

namespace gridlark {

class RoadmapEventsAPI : public ApiModule {
  public:
    void Start() override;
};

}  // namespace gridlark
