#pragma once
// The request module of the win-streak event: the event's part of every user_reload reply goes to its
// store.
#include "services/ApiModule.h"

namespace gridlark {

class WinStreakEventAPI : public ApiModule {
  public:
    void Start() override;
};

}  // namespace gridlark
