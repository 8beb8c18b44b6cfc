#pragma once
// The preview of a number button while a finger holds it down: the number, drawn large above the
// button, so the player sees which number the finger covers before letting go.
#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

namespace gridlark::platform {
class GameObject;
}

namespace gridlark {

class SudokuNumberConfirmation final : public platform::Component,
                                       public platform::IPointerDownHandler,
                                       public platform::IPointerUpHandler {
  public:
    // Set in the scene.
    platform::GameObject* numberConfirmationObject = nullptr;

    void Awake() override;
    // A press cut short (the pad hidden, the screen closed) takes its preview with it.
    void OnDisable() override;
    void OnPointerDown(platform::PointerEventData& p_data) override;
    void OnPointerUp(platform::PointerEventData& p_data) override;

  private:
    void Show(bool p_show);
};

}  // namespace gridlark
