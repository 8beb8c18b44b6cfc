/*
 * Shows or hides one note digit through its opacity, at once or by a fade, and separately marks it
 * as highlighted. The object is never deactivated here, so opacity is the only record of
 * visibility, and IsShown reads it back.
 */
#include "board/SudokuSquareNoteController.h"

#include <fmt/format.h>

#include "foundation/SkinModifier.h"
#include "platform/core/Ease.h"
#include "platform/core/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace gridlark {

void SudokuSquareNoteController::Start() { _tweenId = fmt::format("SquareNoteAnim_{}", GetInstanceID()); }

void SudokuSquareNoteController::ResetStyle() {
    ResetSelectedNumber();
    ShowForced(false);
}

void SudokuSquareNoteController::HightlightSelectedNumber() {
    _valueLabel->SetBold(true);
    _skinModifier->ChangeColor(E_SkinGroup::board_text_note_highlight);
    _highlighted = true;
}

void SudokuSquareNoteController::ResetSelectedNumber() {
    if (!_highlighted) return;
    _valueLabel->SetBold(false);
    _skinModifier->ChangeColor(E_SkinGroup::board_text_note);
    _highlighted = false;
}

void SudokuSquareNoteController::ShowForced(bool p_status) { _canvasGroup->SetAlpha(p_status ? 1 : 0); }

void SudokuSquareNoteController::ShowFaded(bool p_status) {
    // An earlier fade is stopped first, or two tweens would pull the opacity in different
    // directions after a quick toggle.
    if (!_tweenId.empty()) platform::Tweens::Current().Kill(_tweenId);
    platform::tween::Fade(_canvasGroup, p_status ? 1 : 0, 0.4)
        .SetEase(platform::Ease::OutQuad)
        .SetId(_tweenId);
}

// Any opacity above 0 counts, so a note at 0.1 in the middle of a fade-out is still shown.
bool SudokuSquareNoteController::IsShown() const { return _canvasGroup->alpha() > 0; }

}  // namespace gridlark
