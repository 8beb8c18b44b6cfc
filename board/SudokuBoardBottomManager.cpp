/*
 * Moves the completion button by its anchored y, where minus 76 is the offered position and 0 the
 * hidden one. InitData sets that position at once for the current game, while later engine events
 * animate it through ShowAutoCompleteGroup. Touch input is switched together with each move, so a
 * button sent to its hidden position takes no presses.
 */
#include "board/SudokuBoardBottomManager.h"

#include "board/LightningModeSwitch.h"
#include "engine/AutomaticAutocompleteSO.h"
#include "engine/SudokuGameSO.h"
#include "foundation/DataManager.h"
#include "platform/core/Ease.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TextContainerSizeFitter.h"
#include "platform/ui/UiTweens.h"

namespace gridlark {

void SudokuBoardBottomManager::Awake() {
    SudokuGameSO::OnShowAutoComplete.Subscribe(*this, [this](bool p_show) { ShowAutoCompleteGroup(p_show); });
    SudokuGameSO::OnBoardCompleted.Subscribe(*this, [this] { GameCompleteHandler(); });
}

void SudokuBoardBottomManager::SetTouchable(bool p_touchable) {
    _autoCompleteCanvasGroup->SetInteractable(p_touchable);
    _autoCompleteCanvasGroup->SetBlocksRaycasts(p_touchable);
}

void SudokuBoardBottomManager::InitData() {
    SudokuGameSO* game = DataManager::GameData();
    const bool offered = game->CanShowAutoComplete();
    // A slide-in still running from before would overwrite the position set below on its next
    // step.
    platform::Tweens::Current().Kill(SLIDE_ANIM_ID);
    _autoCompleteRectTransform->SetAnchoredPosition(
        {_autoCompleteRectTransform->anchoredPosition().x, offered ? -AUTO_COMPLETE_BUTTON_HEIGHT : 0});
    SetTouchable(offered);
    _autoCompleteSizeFitter->ResizeTextContainer();
    _lightningModeSwitch->ForceSwitchStatus(game->IsLightningModeActive());
}

void SudokuBoardBottomManager::ShowAutoCompleteGroup(bool p_show) {
    using platform::Ease;
    if (!p_show) {
        // Stops a slide-in still under way, so that two tweens do not pull the same y in opposite
        // directions.
        platform::Tweens::Current().Kill(SLIDE_ANIM_ID);
        platform::tween::MoveY(*_autoCompleteRectTransform, 0, SLIDE_TIME).SetEase(Ease::OutQuad);
        SetTouchable(false);
        return;
    }
    platform::tween::MoveY(*_autoCompleteRectTransform, -AUTO_COMPLETE_BUTTON_HEIGHT, SLIDE_TIME)
        .SetEase(Ease::OutQuad)
        .SetId(SLIDE_ANIM_ID);
    // In automatic mode the button slides in without taking presses and the completion starts at
    // once. Unlike ButtonAutoComplete, this path does not call IncreaseUsesCounter.
    if (DataManager::AutomaticAutocomplete()->IsAutocompleteActive()) {
        SetTouchable(false);
        DataManager::GameData()->UseAutoComplete();
        return;
    }
    SetTouchable(true);
}

void SudokuBoardBottomManager::ButtonAutoComplete() {
    // Hiding comes first because it turns touches off, so a second tap during the slide cannot
    // start or count another completion.
    ShowAutoCompleteGroup(false);
    DataManager::GameData()->UseAutoComplete();
    DataManager::AutomaticAutocomplete()->IncreaseUsesCounter();
}

void SudokuBoardBottomManager::GameCompleteHandler() {
    // The automatic run never hides the button itself.
    if (!DataManager::AutomaticAutocomplete()->IsAutocompleteActive()) return;
    platform::Scheduler::Current().CallDelayed(this, 0.5, [this] { ShowAutoCompleteGroup(false); });
}

}  // namespace gridlark
