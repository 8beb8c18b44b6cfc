#pragma once
// The bar under the board: it slides in the automatic-completion button while the engine offers it, and
// starts the completion by itself when the player's automatic mode is on. It also sets the lightning
// switch to the engine's state when a board is shown.
#include "platform/core/Component.h"

namespace gridlark::platform {
class CanvasGroup;
class RectTransform;
class TextContainerSizeFitter;
}  // namespace gridlark::platform

namespace gridlark {

class LightningModeSwitch;

class SudokuBoardBottomManager final : public platform::Component {
  public:
    static constexpr float AUTO_COMPLETE_BUTTON_HEIGHT = 76;
    static constexpr const char* SLIDE_ANIM_ID = "AutoCompleteSlideAnim";
    static constexpr double SLIDE_TIME = 0.4;

    // Set in the scene.
    platform::CanvasGroup* _autoCompleteCanvasGroup = nullptr;
    platform::RectTransform* _autoCompleteRectTransform = nullptr;
    // Fits the button's width to its label.
    platform::TextContainerSizeFitter* _autoCompleteSizeFitter = nullptr;
    LightningModeSwitch* _lightningModeSwitch = nullptr;

    void Awake() override;
    void InitData();
    void ButtonAutoComplete();
    void ShowAutoCompleteGroup(bool p_show);

  private:
    void SetTouchable(bool p_touchable);
    void GameCompleteHandler();
};

}  // namespace gridlark
