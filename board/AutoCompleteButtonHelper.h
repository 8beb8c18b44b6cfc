#pragma once
// A relay on the completion button: each time the button's object is enabled (the game screen opens)
// it raises the event the screen's builder wired to it.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace gridlark {

class AutoCompleteButtonHelper final : public platform::Component {
  public:
    // Set in the scene; its listeners live as long as the button.
    platform::Event<> OnEnableObject;

    void OnEnable() override { OnEnableObject.Raise(); }
};

}  // namespace gridlark
