#pragma once
// A cell of the how-to-play board: a number and a background colour, nothing more.
#include "platform/core/Component.h"

namespace gridlark::platform {
class Text;
}

namespace gridlark {

class SkinModifier;

class HowToPlaySquareController final : public platform::Component {
  public:
    static constexpr float TWEEN_FADE_TIME = 0.3f;

    // Set in the scene.
    platform::Text* valueLabel = nullptr;
    SkinModifier* backgroundSkinModifier = nullptr;

    void InitSquare();
    // The number, or nothing for 0 and below.
    void SetNumber(int p_number);
    void SetSelectedSquare(bool p_isMainSelected);
    void AnimateSquare(bool p_isMainSelected);
};

}  // namespace gridlark
