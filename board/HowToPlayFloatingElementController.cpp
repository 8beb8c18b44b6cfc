/*
 * Keeps a prompt hidden and out of reach of taps until a delayed call fades it in, and hides it
 * again by the same path.
 */
#include "board/HowToPlayFloatingElementController.h"

#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"

namespace gridlark {

void HowToPlayFloatingElementController::Awake() {
    // A prompt's object need not carry all three; a pointer left null is skipped wherever it is
    // used below.
    _button = GetComponent<platform::Button>();
    _canvas = GetComponent<platform::CanvasGroup>();
    _image = GetComponent<platform::Image>();
}

void HowToPlayFloatingElementController::InitFloatingElement() {
    _shown = false;
    if (_canvas) _canvas->SetAlpha(0);
    if (_button) _button->SetInteractable(false);
    if (_image) _image->SetRaycastTarget(false);
}

void HowToPlayFloatingElementController::Show(bool p_ShowState, float p_AnimationDelay) {
    // The shown flag, the taps and the fade all change when the delay runs out; until then IsShown
    // still gives the old state.
    platform::Scheduler::Current().CallDelayed(this, p_AnimationDelay, [this, p_ShowState] {
        _shown = p_ShowState;
        if (_button) _button->SetInteractable(p_ShowState);
        if (_canvas)
            platform::tween::Fade(_canvas, p_ShowState ? 1 : 0, FADE_TIME).SetEase(platform::Ease::OutQuad);
        if (_image) _image->SetRaycastTarget(p_ShowState);
    });
}

}  // namespace gridlark
