/*
 * Turns a practice cell's states into skin groups on its background and its number into label
 * text; nothing is remembered here, so the caller must track which cell is selected.
 */
#include "board/HowToPlaySquareController.h"

#include <string>

#include "foundation/SkinModifier.h"
#include "platform/ui/Text.h"

namespace gridlark {

using G = E_SkinGroup;

void HowToPlaySquareController::InitSquare() { backgroundSkinModifier->ForceChangeColor(G::board_primary); }

void HowToPlaySquareController::SetNumber(int p_number) {
    valueLabel->SetText(p_number > 0 ? std::to_string(p_number) : std::string());
}

void HowToPlaySquareController::SetSelectedSquare(bool p_isMainSelected) {
    backgroundSkinModifier->ForceChangeColor(p_isMainSelected ? G::board_primary_dark
                                                              : G::board_primary_light);
}

// The highlight is set at once, then fades to the colour SetSelectedSquare would give, so a
// flashed cell ends up looking selected.
void HowToPlaySquareController::AnimateSquare(bool p_isMainSelected) {
    backgroundSkinModifier->ForceChangeColor(G::board_primary_highlight);
    backgroundSkinModifier->FadeColor(p_isMainSelected ? G::board_primary_dark : G::board_primary_light,
                                      TWEEN_FADE_TIME);
}

}  // namespace gridlark
