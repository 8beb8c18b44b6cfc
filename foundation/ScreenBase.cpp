/*
 * Opens and closes a screen by switching its underlay, content, canvas, raycaster and group
 * together in ActivateScreen, which also sets the open flag. ShowScreen gets there at once,
 * AnimateScreen through a fade. Awake has to run first, since it finds the components.
 */
#include "foundation/ScreenBase.h"

#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"

namespace gridlark {

using namespace platform;

void ScreenBase::Awake() {
    _screenCanvas = GetComponent<Canvas>();
    _screenRaycaster = GetComponent<GraphicRaycaster>();
    _canvasGroup = GetComponent<CanvasGroup>();
    darkUnderlayImage = darkUnderlay ? darkUnderlay->GetComponent<Image>() : nullptr;
    // Comes after the lookups, because ActivateScreen skips any component whose pointer is still
    // null.
    ActivateScreen(false);
    _canBackButtonCloseScreen = true;
}

void ScreenBase::ShowScreen(bool p_Open) {
    if (p_Open != _isScreenOpen) ActivateScreen(p_Open);
}

void ScreenBase::AnimateScreen(bool p_Open) {
    // Stops a fade still running, whose completion could otherwise hide a screen that is being
    // reopened.
    _animation.Kill();
    if (!_canvasGroup) {
        ActivateScreen(p_Open);
        return;
    }
    if (p_Open) {
        _canvasGroup->SetAlpha(0);
        // ActivateScreen sets the alpha to 1; the fade has read its start (0) by then and goes on from it.
        _animation = tween::Fade(_canvasGroup, 1, 0.2).SetEase(Ease::OutQuad).OnStart([this] {
            ActivateScreen(true);
        });
    } else {
        // The content stays active while it fades, so IsScreenOpen remains true until the fade
        // completes.
        _animation = tween::Fade(_canvasGroup, 0, 0.2).SetEase(Ease::OutQuad).OnComplete([this] {
            ActivateScreen(false);
        });
    }
}

void ScreenBase::ActivateScreen(bool p_State) {
    if (darkUnderlay) darkUnderlay->SetActive(p_State);
    if (screenObject) screenObject->SetActive(p_State);
    if (_screenCanvas) _screenCanvas->SetEnabled(p_State);
    if (_screenRaycaster) _screenRaycaster->SetEnabled(p_State);
    if (_canvasGroup) {
        _canvasGroup->SetBlocksRaycasts(p_State);
        _canvasGroup->SetAlpha(p_State ? 1.0f : 0.0f);
    }
    _isScreenOpen = p_State;
}

// The block lasts only until the next ActivateScreen, which sets the same flag.
void ScreenBase::BlockScreenInteraction(bool p_State) {
    if (_canvasGroup) _canvasGroup->SetBlocksRaycasts(!p_State);
}

}  // namespace gridlark
