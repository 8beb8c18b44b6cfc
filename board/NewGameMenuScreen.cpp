/*
 * Animates the opening and closing of a menu column and its underlay. The tweens share one id, so
 * a new show or hide can kill whatever is still running before it starts its own.
 */
#include "board/NewGameMenuScreen.h"

#include "engine/SudokuSavedDataSO.h"
#include "foundation/DataManager.h"
#include "foundation/MultiTargetButton.h"
#include "platform/core/Ease.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

namespace gridlark {

using platform::Ease;

bool NewGameMenuScreen::SavedGameInProgress() {
    return DataManager::SudokuSavedData()->IsSavedGameInProgress();
}

void NewGameMenuScreen::SetColumnHeight(float p_height) {
    _buttonsGroupRectTransform->SetSizeDelta({_buttonsGroupRectTransform->sizeDelta().x, p_height});
}

void NewGameMenuScreen::Unroll(float p_collapsed, float p_height) {
    platform::tween::Fade(_underlayCanvasGroup, 1, 0.1).SetEase(Ease::OutQuad).SetId(SHOW_HIDE_TWEEN_ID);
    const float width = _buttonsGroupRectTransform->sizeDelta().x;
    // Set at once, so the growth starts from the collapsed height even if an interrupted hide left
    // the column part open.
    SetColumnHeight(p_collapsed);
    platform::tween::Size(*_buttonsGroupRectTransform, {width, p_height}, 0.05).SetId(SHOW_HIDE_TWEEN_ID);
}

void NewGameMenuScreen::PlayHide(float p_collapsed) {
    platform::Tweens::Current().Kill(SHOW_HIDE_TWEEN_ID);
    _newGameMenuCanvasGroup->SetBlocksRaycasts(false);
    _underlayButtonConfigs->DisableButtonAfterClick();
    const float width = _buttonsGroupRectTransform->sizeDelta().x;
    platform::tween::Size(*_buttonsGroupRectTransform, {width, p_collapsed}, 0.1)
        .SetEase(Ease::OutQuad)
        .SetId(SHOW_HIDE_TWEEN_ID);
    // The fade waits out the 0.1 s in which the column folds, then takes 0.1 s itself. The screen
    // is deactivated when it completes, about 0.2 s after the call.
    platform::tween::Fade(_underlayCanvasGroup, 0, 0.1)
        .SetDelay(0.1)
        .SetEase(Ease::OutQuad)
        .SetId(SHOW_HIDE_TWEEN_ID)
        .OnComplete([this] { ActivateScreen(false); });
}

}  // namespace gridlark
