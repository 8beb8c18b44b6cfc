/*
 * Shows or hides a tag whose text and colour are looked up from a result's difficulty and played
 * time.
 */
#include "board/ResultTimerTopTag.h"

#include "engine/GameResultSO.h"
#include "engine/ResultTimerTopTagSO.h"
#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace gridlark {

void ResultTimerTopTag::ShowTag(bool p_Status) {
    if (!p_Status) {
        // Alpha 0 and x -40 are also the starting pose of the next show, because the tweens below
        // run from the current values to 1 and 0.
        _tagGroup->SetActive(false);
        _tagCanvasGroup->SetAlpha(0);
        _tagRectTransform->SetAnchoredPosition({-40, 0});
        return;
    }
    TimerTopTagData tag;
    // The null checks come before the lookup that dereferences both objects; with no tag found,
    // the group stays as it was.
    if (!_timerTopTagSO || !_gameResultSO ||
        !_timerTopTagSO->TryGetTimerTagData(_gameResultSO->sudokuDifficulty, _gameResultSO->playedTime, tag))
        return;
    _tagGroup->SetActive(true);
    _tagText->SetText(tag.tagText);
    _tagImage->SetColor(tag.tagColor);
    platform::tween::Fade(_tagCanvasGroup, 1, 0.3).SetEase(platform::Ease::OutQuad);
    platform::tween::MoveX(*_tagRectTransform, 0, 0.3).SetEase(platform::Ease::OutBack);
}

}  // namespace gridlark
