#include "foundation/ScreenBase.h"

#include "platform/core/GameObject.h"
#include "platform/core/Ease.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

namespace gridlark {

void ScreenBase::Awake() {
    _canvas = GetComponent<platform::Canvas>();
    _canvasGroup = GetComponent<platform::CanvasGroup>();
    ActivateScreen(false);
    _canBackButtonCloseScreen = true;
}

void ScreenBase::ShowScreen(bool p_Open) {
    if (p_Open != _isScreenOpen) ActivateScreen(p_Open);
}

void ScreenBase::AnimateScreen(bool p_Open) {
    if (!_canvasGroup) return ActivateScreen(p_Open);
    if (p_Open) {
        ActivateScreen(true);
        _canvasGroup->SetAlpha(0);
        platform::tween::Fade(_canvasGroup, 1, 0.2).SetEase(platform::Ease::OutQuad);
    } else {
        platform::tween::Fade(_canvasGroup, 0, 0.2).SetEase(platform::Ease::OutQuad).OnComplete([this] {
            ActivateScreen(false);
        });
    }
}

void ScreenBase::ActivateScreen(bool p_State) {
    if (underlayObject) underlayObject->SetActive(p_State);
    gameObject()->SetActive(p_State);
    if (_canvas) _canvas->SetEnabled(p_State);
    if (_canvasGroup) {
        _canvasGroup->SetBlocksRaycasts(p_State);
        _canvasGroup->SetAlpha(p_State ? 1 : 0);
    }
    _isScreenOpen = p_State;
}

void ScreenBase::BlockScreenInteraction(bool p_State) {
    if (_canvasGroup) _canvasGroup->SetBlocksRaycasts(!p_State);
}

}  // namespace gridlark
