#pragma once
// The review prompt after a won game: five stars and a rate button. One to four stars end in a
// thank-you pop-up, five stars in the store's review flow; rating or not, the prompt never returns once
// the player rated. Closing it starts the cool-down.
#include <array>
#include <cstdint>

#include "foundation/ScreenBase.h"

namespace gridlark {

namespace platform {
class CanvasGroup;
class Image;
}  // namespace platform

class RateAppScreenController final : public ScreenBase {
  public:
    platform::CanvasGroup* underlayCanvasGroup = nullptr;
    platform::CanvasGroup* popUpCanvasGroup = nullptr;
    std::array<platform::Image*, 5> starsImageList{};
    platform::GameObject* buttonActiveObject = nullptr;
    platform::GameObject* buttonInactiveObject = nullptr;

    void ShowScreen(bool p_Open) override;
    void InitScreen();
    void StarButton(int32_t p_starIndex);
    void RateAppButton();
    void CloseRateAppScreen();
    int32_t SelectedRate() const { return _cachedSelectedRate; }

  private:
    int32_t _cachedSelectedRate = -1;
};

ScreenBase* BuildRateAppScreen(platform::GameObject* p_parent);

}  // namespace gridlark
