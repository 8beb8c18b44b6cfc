/*
 * Shows one notice at a time on a single reused label by restarting its rise and fade.
 */
#include "foundation/FadeUpTextManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextContainerSizeFitter.h"
#include "platform/ui/UiTweens.h"

namespace gridlark {

using namespace platform;

void FadeUpTextManager::ShowFadeUpText(const std::string& p_message) {
    if (!_textGroup || !_textLabel || !_textRectTransform || !_textCanvasGroup) return;
    _textGroup->SetActive(true);
    _textLabel->SetText(p_message);
    if (_textSizeFitter) _textSizeFitter->ResizeTextContainer();
    _textCanvasGroup->SetAlpha(0);
    _textRectTransform->SetAnchoredPosition({0, 0});
    // The three tweens below share this id, so a new call stops the earlier ones before they can
    // move or hide the fresh notice.
    Tweens::Current().Kill(_tweenId);
    GameObject* group = _textGroup;
    tween::MoveY(*_textRectTransform, 60, 1.4).SetId(_tweenId).OnComplete([group] {
        group->SetActive(false);
    });
    tween::Fade(_textCanvasGroup, 1, 0.3).SetId(_tweenId);
    // Fades out from 1.1 s to 1.4 s, ending together with the rise; the text is fully visible from
    // 0.3 s until then.
    tween::Fade(_textCanvasGroup, 0, 0.3).SetDelay(1.1).SetId(_tweenId);
}

}  // namespace gridlark
