#pragma once
// A prompt of the how-to-play lesson: it fades in after a delay and only then takes taps.
#include "platform/core/Component.h"

namespace gridlark::platform {
class Button;
class CanvasGroup;
class Image;
}  // namespace gridlark::platform

namespace gridlark {

class HowToPlayFloatingElementController final : public platform::Component {
  public:
    static constexpr double FADE_TIME = 0.25;

    void Awake() override;
    // Hidden and untouchable.
    void InitFloatingElement();
    void Show(bool p_ShowState, float p_AnimationDelay = 0);
    bool IsShown() const { return _shown; }

  private:
    platform::Button* _button = nullptr;
    platform::CanvasGroup* _canvas = nullptr;
    platform::Image* _image = nullptr;
    bool _shown = false;
};

}  // namespace gridlark
