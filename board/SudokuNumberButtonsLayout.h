#pragma once
// Places the pad's buttons in the wide or the narrow row.
#include <vector>

#include "platform/core/Component.h"

namespace gridlark::platform {
class RectTransform;
}

namespace gridlark {

class SudokuNumberButtonsLayout final : public platform::Component {
  public:
    static constexpr float CORE_BUTTON_WIDTH = 132;
    static constexpr float CORE_SPACING = 4;
    static constexpr float NEW_BUTTON_WIDTH = 120;
    static constexpr float NEW_SPACING = 17.5f;

    // Set in the scene, left to right.
    std::vector<platform::RectTransform*> _buttonsList;

    void InitButtonsLayout();

  private:
    void Place(float p_width, float p_spacing);
};

}  // namespace gridlark
