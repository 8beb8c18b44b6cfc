#pragma once
// Placed on plain pop-ups: their close buttons call CloseCurrentScreen.
#include "platform/core/Component.h"

namespace gridlark {

class CloseScreenHelper final : public platform::Component {
  public:
    void CloseCurrentScreen();
};

}  // namespace gridlark
