#include "board/SudokuSquareQuorrelAnim.h"

#include <fmt/format.h>

#include "foundation/SkinModifier.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace gridlark {

using platform::Wait;

void SudokuSquareQuorrelAnim::Awake() {
    _animId = fmt::format("square_quorrel_{}", GetInstanceID());
    InitSquare();
}

void SudokuSquareQuorrelAnim::InitSquare() {
    if (!_pivotRectTransform) return;
    if (!_animId.empty()) platform::Tweens::Current().Kill(_animId);
    _pivotRectTransform->SetLocalScale({0.5f, 0.5f});
    _pivotRectTransform->gameObject()->SetActive(false);
    _canvasGroup->SetAlpha(0);
    if (_textSkin) _textSkin->ForceChangeColor(E_SkinGroup::board_text);
    for (platform::GameObject* shape :
         {_circleObject, _boxRoundedObject_36, _boxRoundedObject_24, _boxRoundedObject_12, _boxObject})
        shape->SetActive(false);
}

void SudokuSquareQuorrelAnim::Animate(E_SkinGroup p_InitialSkinGroup) {
    if (!_pivotRectTransform) return;
    _animHandler.Start(this, C_Animate(p_InitialSkinGroup), platform::StartMode::Ignore);
}

void SudokuSquareQuorrelAnim::Swap(platform::GameObject* p_from, platform::GameObject* p_to) {
    p_from->SetActive(false);
    p_to->SetActive(true);
}

platform::Routine SudokuSquareQuorrelAnim::C_Animate(E_SkinGroup p_InitialSkinGroup) {
    InitSquare();
    _pivotRectTransform->gameObject()->SetActive(true);
    platform::tween::Scale(*_pivotRectTransform, 1, 0.4).SetId(_animId);
    platform::tween::Fade(_canvasGroup, 1, 0.4).SetId(_animId);
    if (_textSkin) _textSkin->FadeColor(E_SkinGroup::text_secondary, 0.4f);
    _circleObject->SetActive(true);
    co_await Wait::Seconds(0.25);
    Swap(_circleObject, _boxRoundedObject_36);
    co_await Wait::Seconds(0.05);
    Swap(_boxRoundedObject_36, _boxRoundedObject_24);
    co_await Wait::Seconds(0.05);
    Swap(_boxRoundedObject_24, _boxRoundedObject_12);
    co_await Wait::Seconds(0.05);
    Swap(_boxRoundedObject_12, _boxObject);
    co_await Wait::Seconds(0.4);
    platform::tween::Scale(*_pivotRectTransform, 0.25f, 0.25).SetId(_animId);
    platform::tween::Fade(_canvasGroup, 0, 0.25).SetId(_animId);
    if (_textSkin) _textSkin->FadeColor(p_InitialSkinGroup, 0.2f);
    Swap(_boxObject, _boxRoundedObject_12);
    co_await Wait::Seconds(0.05);
    Swap(_boxRoundedObject_12, _boxRoundedObject_24);
    co_await Wait::Seconds(0.05);
    Swap(_boxRoundedObject_24, _boxRoundedObject_36);
    co_await Wait::Seconds(0.05);
    Swap(_boxRoundedObject_36, _circleObject);
    co_await Wait::Seconds(0.1);
    _pivotRectTransform->gameObject()->SetActive(false);
}

}  // namespace gridlark
