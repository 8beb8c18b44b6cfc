/*
 * Starts hidden, appears on pointer down and goes away on pointer up or disable; every change
 * passes through Show, which does nothing when no preview object is set.
 */
#include "board/SudokuNumberConfirmation.h"

#include "platform/core/GameObject.h"

namespace gridlark {

void SudokuNumberConfirmation::Awake() { Show(false); }

void SudokuNumberConfirmation::OnDisable() { Show(false); }

void SudokuNumberConfirmation::OnPointerDown(platform::PointerEventData&) { Show(true); }

void SudokuNumberConfirmation::OnPointerUp(platform::PointerEventData&) { Show(false); }

void SudokuNumberConfirmation::Show(bool p_show) {
    if (numberConfirmationObject) numberConfirmationObject->SetActive(p_show);
}

}  // namespace gridlark
