/*
 * Sets the width and x position of the pad's buttons from the design variant and keeps their
 * heights; the None variant leaves the row untouched.
 */
#include "board/SudokuNumberButtonsLayout.h"

#include "foundation/ABTestSO.h"
#include "foundation/DataManager.h"
#include "platform/core/RectTransform.h"

namespace gridlark {

void SudokuNumberButtonsLayout::InitButtonsLayout() {
    using V = AB_NumberButtonsDesigns;
    switch (DataManager::ABTest()->NumberButtonsDesigns()) {
        case V::None:
            return;
        case V::B_Narrow:
        case V::E_Narrow_Shadow:
        case V::F_Narrow_BlackCounter:
        case V::H_Narrow_Shadow_BlackCounter:
            return Place(NEW_BUTTON_WIDTH, NEW_SPACING);
        default:
            return Place(CORE_BUTTON_WIDTH, CORE_SPACING);
    }
}

void SudokuNumberButtonsLayout::Place(float p_width, float p_spacing) {
    for (size_t i = 0; i < _buttonsList.size(); ++i) {
        platform::RectTransform* button = _buttonsList[i];
        button->SetSizeDelta({p_width, button->sizeDelta().y});
        // Starts half a width in and steps by width plus spacing: narrow buttons land at 60, 197.5
        // and 335, wide ones at 66, 202 and 338.
        button->SetAnchoredPosition({p_width / 2 + (p_width + p_spacing) * static_cast<float>(i), 0});
    }
}

}  // namespace gridlark
