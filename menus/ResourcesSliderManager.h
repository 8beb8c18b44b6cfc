#pragma once
// A coin counter that slides in from the right edge on request and rolls to the new total whenever the
// coins change, for screens that hide the top bar's counter while coins fly to it.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace gridlark {

namespace platform {
class GameObject;
class RectTransform;
class Text;
class TextContainerSizeFitter;
}  // namespace platform

class ResourcesSliderManager final : public platform::Component {
  public:
    static inline ResourcesSliderManager* Instance = nullptr;
    static constexpr const char* _coinsSliderAnimId = "coins_slider_anim";
    // Where the counter waits, out of sight to the right of its place.
    static constexpr float kParkedX = 400;

    // Set with the scene.
    platform::GameObject* _coinsGroup = nullptr;
    platform::Text* _coinsValueText = nullptr;
    platform::TextContainerSizeFitter* _coinsSizeFitter = nullptr;
    platform::RectTransform* _coinsIconTransform = nullptr;
    platform::RectTransform* _coinsPivotRectTransform = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Slides the counter in, keeps it p_seconds and slides it out; o_icon is where coins fly to.
    void ShowCoinsSlider(float p_seconds, platform::RectTransform*& o_icon);

  private:
    void CoinsModifiedHandler(int32_t p_coins);
    void Refit();
    platform::Routine C_Slide(float p_seconds);

    int _cachedCoinsValue = 0;
    platform::RoutineHandle _coinsSliderHandler;
};

// The counter's layer under the given container of the master canvas, drawn above the screens.
ResourcesSliderManager* BuildResourcesSlider(platform::GameObject* p_parent);

}  // namespace gridlark
